#include "support/WebStub.h"

#include <httplib.h>

#include <thread>

namespace support {

struct WebStub::State {
    httplib::Server Server;
    std::thread Thread;
    int Port = 0;
};

WebStub::WebStub(int status, std::string body) : state(std::make_unique<State>()) {
    state->Server.set_keep_alive_max_count(1);
    state->Server.Get(".*", [status, body = std::move(body)](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, "application/json");
    });
    state->Port = state->Server.bind_to_any_port("127.0.0.1");
    if (state->Port < 0) throw std::runtime_error("no free port");
    state->Thread = std::thread([this] { state->Server.listen_after_bind(); });
    while (!state->Server.is_running()) std::this_thread::yield();
}

WebStub::~WebStub() {
    state->Server.stop();
    state->Thread.join();
}

std::string WebStub::Address(const std::string& page) const {
    return "http://127.0.0.1:" + std::to_string(state->Port) + "/" + page;
}

} // namespace support
