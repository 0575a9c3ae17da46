#include "server/internal/WebAnswers.h"

#include "core/Json.h"
#include "server/LocalServer.h"
#include "transport/Host.h"

#include <fmt/chrono.h>
#include <httplib.h>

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

} // namespace

WebAnswers::WebAnswers(const std::string& address, std::uint16_t wanted) : http(std::make_unique<httplib::Server>()) {
    http->new_task_queue = [] { return new httplib::ThreadPool(WebThreads); };
    http->set_socket_options(ReuseAddress);
    // An idle connection would hold a thread, and delay quitting.
    http->set_keep_alive_max_count(1).set_keep_alive_timeout(1).set_read_timeout(1).set_payload_max_length(0);
    http->set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(std::time(nullptr))));
    });
    http->Get(LocalServer::ConnectivityPath,
              [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    http->Get(LocalServer::AdvertisementPath, [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(AdvertisementRecord(request.remote_addr), "application/json");
    });

    const int bound = wanted == 0 ? http->bind_to_any_port(address) : http->bind_to_port(address, wanted) ? wanted : -1;
    if (bound < 0) CannotListen(address, wanted);
    port = static_cast<std::uint16_t>(bound);
    thread = std::thread([this] {
        http->listen_after_bind();
        ended = true;
    });
}

WebAnswers::~WebAnswers() {
    // Stopping has no effect until the thread has begun to listen.
    while (!http->is_running() && !ended) std::this_thread::yield();
    http->stop();
    thread.join();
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
