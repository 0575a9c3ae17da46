#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace server {

/// The connectivity answer and the advertisement control record, each with a date header.
///
/// One thread reads the heads of all callers at once; a request is handed to a worker only when its head is whole,
/// so a caller that trickles bytes holds no worker, and one that has not finished within `HeadDeadline` is shed.
class WebAnswers {
public:
    static constexpr auto HeadDeadline = std::chrono::seconds(2);
    /// A head that grows past this is garbage; the answers want no more than a request line.
    static constexpr std::size_t MaxHeadBytes = 8 * 1024;
    /// Past this many unfinished callers, the oldest is shed.
    static constexpr std::size_t MaxWaiting = 256;

    WebAnswers(const std::string& address, std::uint16_t port);
    ~WebAnswers();

    std::uint16_t Port() const { return port; }

private:
    class Http;
    struct Caller;

    void Gate();
    void Answer(int socket, const std::string& head, const std::string& ip, int remotePort);

    std::unique_ptr<Http> http;
    int listener;
    int wakeUp;
    std::uint16_t port;
    std::atomic<bool> stopping = false;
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
