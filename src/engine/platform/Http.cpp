/*
 * Makes HTTP requests through libcurl, either in the background or while the caller waits.
 * Background transfers share one multi handle and get on only when `Poll` is called, so it has to
 * be called regularly until they are done. The handle has no lock, so starting, polling and
 * releasing requests belong on one thread. Raw streams use curl just to connect and are then read
 * straight from the socket.
 */
#include "engine/platform/Http.h"

#include "core/Text.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <poll.h>

#include <chrono>

namespace engine::Http {
namespace {

constexpr long MaxRedirects = 5;

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

Easy MakeEasy(const std::string& address, const HttpLimits& limits) {
    Easy easy(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(easy.get(), CURLOPT_URL, address.c_str());
    // 1.5 seconds becomes 1500; curl takes 0 to mean no limit at all.
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(limits.Seconds * 1000));
    // Keeps curl from using signals for its timeouts, which does not go well with threads.
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    return easy;
}

/// Made with the first background request and never destroyed, since static objects may hold requests.
CURLM* multi = nullptr;

class Transfer : public HttpRequest {
public:
    Transfer(const std::string& address, const HttpLimits& limits)
        : easy(MakeEasy(address, limits)), maxBytes(limits.BodyBytes) {
        const char* protocols = limits.HttpsOnly ? "https" : "http,https";
        curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, protocols);
        // Set for redirects as well, or an https address could lead on to a plain http one.
        curl_easy_setopt(easy.get(), CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, MaxRedirects);
        curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        // Curl keeps this bare pointer, so a transfer must stay where it was built.
        curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy.get(), CURLOPT_PRIVATE, this);
    }

    ~Transfer() override {
        // Has to happen before the easy handle is cleaned up, which the member's destructor does
        // after this. Letting go of an unfinished request thus cancels it.
        if (multi) curl_multi_remove_handle(multi, easy.get());
    }

    CURL* Handle() const { return easy.get(); }

    void Finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        Response.Status = static_cast<int>(status);
        if (result != CURLE_OK) Response.Error = curl_easy_strerror(result);
        // The -1 asks for the headers of the last response after redirects. If a name comes twice,
        // the later value wins.
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy.get(), CURLH_HEADER, -1, header));)
            Response.Headers[ToLower(header->name)] = header->value;
        done = true;
    }

private:
    static std::size_t Receive(char* data, std::size_t, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // Returning less than `count` makes curl stop with an error. With a limit of 1000 and 900
        // held, a piece of 200 is refused whole, while one of 100 still fits.
        if (transfer.Response.Body.size() + count > transfer.maxBytes) return 0;
        transfer.Response.Body.append(data, count);
        return count;
    }

    Easy easy;
    std::size_t maxBytes;
};

} // namespace

std::shared_ptr<const HttpRequest> Get(const std::string& address, const HttpLimits& limits) {
    if (!multi) multi = curl_multi_init();
    auto transfer = std::make_shared<Transfer>(address, limits);
    curl_multi_add_handle(multi, transfer->Handle());
    return transfer;
}

HttpResponse GetNow(const std::string& address, const HttpLimits& limits) {
    Transfer transfer(address, limits);
    transfer.Finish(curl_easy_perform(transfer.Handle()));
    return transfer.Response;
}

std::optional<std::string> ReadStreamNow(const std::string& host, int port, const HttpLimits& limits) {
    using namespace std::chrono;
    // Taken before connecting, so that the connection uses up part of the same time.
    const auto deadline = steady_clock::now() + duration<float>(limits.Seconds);
    const Easy easy = MakeEasy(
        fmt::format(fmt::runtime(Contains(host, ":") ? "http://[{}]:{}" : "http://{}:{}"), host, port), limits);
    curl_easy_setopt(easy.get(), CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
    pollfd socket{.fd = -1, .events = POLLIN};
    if (curl_easy_perform(easy.get()) != CURLE_OK) return std::nullopt;
    curl_easy_getinfo(easy.get(), CURLINFO_ACTIVESOCKET, &socket.fd);

    std::string text;
    // Text that reaches the size limit is returned cut off there, but a timeout or error gives
    // nothing, even if some text had come.
    while (text.size() < limits.BodyBytes) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        // Waits only for the time left, so a sender that trickles bytes cannot stretch the
        // deadline.
        if (left <= 0 || poll(&socket, 1, static_cast<int>(left)) <= 0) return std::nullopt;
        char buffer[256];
        const ssize_t count = recv(socket.fd, buffer, std::min(sizeof buffer, limits.BodyBytes - text.size()), 0);
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

void Poll() {
    if (!multi) return;
    int count = 0;
    curl_multi_perform(multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
        Transfer* transfer = nullptr;
        // The pointer set in the constructor; it is still good, as a destroyed transfer has left
        // the multi handle.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->Finish(message->data.result);
    }
}

} // namespace engine::Http
