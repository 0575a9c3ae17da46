#pragma once

#include "engine/scene/Routine.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

struct HttpLimits {
    float Seconds = 10;
    std::size_t BodyBytes = 1 << 20;
    /// Refuses plain http, in redirects too.
    bool HttpsOnly = false;
};

struct HttpResponse {
    /// Why no complete answer came; empty when one did, whatever its status.
    std::string Error;
    int Status = 0;
    /// Of the last answer after redirects, by lower-case name.
    std::map<std::string, std::string> Headers;
    std::string Body;
};

/// A request under way. Dropping the last pointer to it cancels it.
class HttpRequest : public Operation {
public:
    /// Complete once the request is done.
    HttpResponse Response;
};

/// Web requests. Only http and https addresses are followed. Main thread only.
namespace Http {

/// Starts a GET that finishes in a later frame.
std::shared_ptr<const HttpRequest> Get(const std::string& address, const HttpLimits& limits = {});

/// A GET that holds up the caller until it has finished.
HttpResponse GetNow(const std::string& address, const HttpLimits& limits = {});

/// Connects over TCP and reads until the other side closes or the limit of bytes is reached. Nothing on failure.
std::optional<std::string> ReadStreamNow(const std::string& host, int port, const HttpLimits& limits = {});

/// Moves the running requests on. The runtime calls this each frame.
void Poll();

} // namespace Http
} // namespace engine
