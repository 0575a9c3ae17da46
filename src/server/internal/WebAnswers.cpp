#include "server/internal/WebAnswers.h"

#include "core/Json.h"
#include "server/LocalServer.h"
#include "transport/Host.h"

#include <fmt/chrono.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>

namespace server {
namespace {

using core::Json;

constexpr std::size_t WebThreads = 2;
constexpr int Backlog = 16;
constexpr std::time_t SecondsPerDay = 86'400;
constexpr std::time_t ModifiedJulianDayOf1970 = 40'587;

[[noreturn]] void CannotListen(const std::string& address, int port) {
    throw transport::SocketError(fmt::format("Cannot listen on TCP {}:{}", address, port));
}

/// Lets a restarted server have its port back at once, but never share it with a running one.
void ReuseAddress(int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

std::string AdvertisementRecord(const std::string& ip) {
    const std::tm now = fmt::gmtime(std::time(nullptr));
    const Json::Object time{{"Year", now.tm_year + 1900},
                            {"Month", now.tm_mon + 1},
                            {"Hour", now.tm_hour},
                            {"Min", now.tm_min},
                            {"Sec", now.tm_sec}};
    return Json(Json::Object{{"Ip", ip}, {"Blocked", false}, {"Country", ""}, {"AdsRestricted", false}, {"Time", time}})
        .Dump();
}

int Listen(const std::string& address, std::uint16_t port) {
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) CannotListen(address, port);
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ReuseAddress(listener);
    const bool listening = bind(listener, found->ai_addr, found->ai_addrlen) == 0 && listen(listener, Backlog) == 0;
    freeaddrinfo(found);
    if (listening) return listener;
    close(listener);
    CannotListen(address, port);
}

std::uint16_t PortOf(int socket) {
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &size);
    return ntohs(bound.sin_port);
}

/// A caller whose head is in already. Its answer is gathered here, so that no worker waits on the caller's pace.
class HeldRequest final : public httplib::Stream {
public:
    HeldRequest(int socket, const std::string& head, std::string ip, int port)
        : link(socket), head(head), ip(std::move(ip)), port(port) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* bytes, std::size_t size) override {
        const std::size_t count = std::min(size, head.size() - position);
        head.copy(bytes, count, position);
        position += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* bytes, std::size_t size) override {
        Answer.append(bytes, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& address, int& remotePort) const override {
        address = ip;
        remotePort = port;
    }
    void get_local_ip_and_port(std::string& address, int& localPort) const override {
        sockaddr_in bound{};
        socklen_t size = sizeof bound;
        getsockname(link, reinterpret_cast<sockaddr*>(&bound), &size);
        char text[INET_ADDRSTRLEN] = "";
        inet_ntop(AF_INET, &bound.sin_addr, text, sizeof text);
        address = text;
        localPort = ntohs(bound.sin_port);
    }
    int socket() const override { return link; }

    std::string Answer;

private:
    int link;
    const std::string& head;
    std::size_t position = 0;
    std::string ip;
    int port;
};

bool HasWholeHead(const std::string& head) {
    return head.find("\r\n\r\n") != std::string::npos || head.find("\n\n") != std::string::npos;
}

void SendAll(int socket, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t count = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;
        sent += static_cast<std::size_t>(count);
    }
}

} // namespace

class WebAnswers::Http : public httplib::Server {
public:
    ~Http() override { Workers.shutdown(); }

    void Process(httplib::Stream& request, const std::string& ip, int port) {
        bool closed = false;
        process_request(request, true, closed, [&](httplib::Request& call) {
            call.remote_addr = ip;
            call.remote_port = port;
        });
    }

    httplib::ThreadPool Workers{WebThreads};
};

struct WebAnswers::Caller {
    int Socket;
    std::chrono::steady_clock::time_point Since;
    std::string Ip;
    int Port;
    std::string Head;
    bool Done = false;
};

WebAnswers::WebAnswers(const std::string& address, std::uint16_t wanted)
    : http(std::make_unique<Http>()), listener(Listen(address, wanted)), wakeUp(eventfd(0, EFD_CLOEXEC)),
      port(PortOf(listener)) {
    fcntl(listener, F_SETFL, fcntl(listener, F_GETFL) | O_NONBLOCK);
    http->set_payload_max_length(0);
    http->set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(std::time(nullptr))));
    });
    http->Get(LocalServer::ConnectivityPath,
              [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    http->Get(LocalServer::AdvertisementPath, [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(AdvertisementRecord(request.remote_addr), "application/json");
    });
    thread = std::thread([this] { Gate(); });
}

WebAnswers::~WebAnswers() {
    stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeUp, &one, sizeof one);
    thread.join();
    close(listener);
    close(wakeUp);
}

void WebAnswers::Gate() {
    using Clock = std::chrono::steady_clock;
    std::vector<Caller> waiting;
    const auto finish = [&](Caller& caller) {
        caller.Done = true;
        close(caller.Socket);
    };
    while (!stopping) {
        std::vector<pollfd> polled{{listener, POLLIN, 0}, {wakeUp, POLLIN, 0}};
        for (const Caller& caller : waiting) polled.push_back({caller.Socket, POLLIN, 0});
        int wait = -1;
        if (!waiting.empty()) {
            const auto left = waiting.front().Since + HeadDeadline - Clock::now();
            wait = static_cast<int>(
                std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1));
        }
        if (poll(polled.data(), polled.size(), wait) < 0 && errno != EINTR) return;

        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (polled[i + 2].revents == 0) continue;
            Caller& caller = waiting[i];
            char bytes[2048];
            const ssize_t count = recv(caller.Socket, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (count <= 0) {
                finish(caller);
                continue;
            }
            caller.Head.append(bytes, static_cast<std::size_t>(count));
            if (HasWholeHead(caller.Head)) {
                caller.Done = true;
                http->Workers.enqueue([this, socket = caller.Socket, head = std::move(caller.Head), ip = caller.Ip,
                                       remotePort = caller.Port] { Answer(socket, head, ip, remotePort); });
            } else if (caller.Head.size() > MaxHeadBytes) {
                finish(caller);
            }
        }
        // The list is in order of arrival, so the late ones are at its front.
        const auto now = Clock::now();
        for (Caller& caller : waiting)
            if (!caller.Done && now - caller.Since >= HeadDeadline) finish(caller);
        std::erase_if(waiting, [](const Caller& caller) { return caller.Done; });

        for (;;) {
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const int socket =
                accept4(listener, reinterpret_cast<sockaddr*>(&from), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) break;
            if (waiting.size() >= MaxWaiting) {
                close(waiting.front().Socket);
                waiting.erase(waiting.begin());
            }
            char ip[INET_ADDRSTRLEN] = "";
            inet_ntop(AF_INET, &from.sin_addr, ip, sizeof ip);
            waiting.push_back({socket, Clock::now(), ip, ntohs(from.sin_port), {}});
        }
    }
    for (const Caller& caller : waiting) close(caller.Socket);
}

void WebAnswers::Answer(int socket, const std::string& head, const std::string& ip, int remotePort) {
    // The answer is small; a caller that does not take it within a second loses it.
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) & ~O_NONBLOCK);
    const timeval limit{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    HeldRequest request(socket, head, ip, remotePort);
    http->Process(request, ip, remotePort);
    SendAll(socket, request.Answer);
    shutdown(socket, SHUT_WR);
    close(socket);
}

DaytimeService::DaytimeService(const std::string& address, std::uint16_t wanted)
    : listener(Listen(address, wanted)), port(PortOf(listener)), thread([this] { Run(); }) {}

DaytimeService::~DaytimeService() {
    stopping = true;
    shutdown(listener, SHUT_RDWR);
    thread.join();
    close(listener);
}

void DaytimeService::Run() const {
    while (!stopping) {
        const int caller = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (caller < 0) continue;
        const std::time_t now = std::time(nullptr);
        const std::string line = fmt::format("\n{:05} {:%y-%m-%d %H:%M:%S} 00 0 0   0.0 UTC *\n",
                                             now / SecondsPerDay + ModifiedJulianDayOf1970, fmt::gmtime(now));
        send(caller, line.data(), line.size(), MSG_NOSIGNAL);
        close(caller);
    }
}

} // namespace server
