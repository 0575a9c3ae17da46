#pragma once

#include <memory>
#include <string>

namespace support {

/// A web server on loopback that gives one answer to every request.
class WebStub {
public:
    WebStub(int status, std::string body);
    ~WebStub();

    std::string Address(const std::string& page) const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace support
