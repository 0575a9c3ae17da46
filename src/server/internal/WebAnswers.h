#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

/// The connectivity answer and the advertisement control record, each with a date header.
class WebAnswers {
public:
    WebAnswers(const std::string& address, std::uint16_t port);
    ~WebAnswers();

    std::uint16_t Port() const { return port; }

private:
    std::unique_ptr<httplib::Server> http;
    std::uint16_t port;
    std::atomic<bool> ended = false;
    std::thread thread;
};

/// Answers each TCP connection with one line that holds the UTC date and time from its eighth character on.
class DaytimeService {
public:
    DaytimeService(const std::string& address, std::uint16_t port);
    ~DaytimeService();

    std::uint16_t Port() const { return port; }

private:
    void Run() const;

    int listener;
    std::uint16_t port;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

} // namespace server
