// The real game, driven by one JSON command a line on standard input. See docs/testing.md.
#include "engine/platform/Platform.h"
#include "support/KeepLibraries.h"
#include "support/puppet/Command.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

namespace {

using namespace puppet;

/// The next whole line of standard input, without waiting for one. The end of input ends the game.
std::optional<std::string> NextLine() {
    static std::string pending;
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    while (!Contains(pending, "\n") && poll(&input, 1, 0) > 0) {
        char buffer[4096];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0 && pending.empty()) {
            Platform::RequestQuit();
            return std::nullopt;
        }
        pending.append(count > 0 ? std::string_view(buffer, static_cast<std::size_t>(count)) : "\n");
    }
    const std::size_t end = pending.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string line = pending.substr(0, end);
    pending.erase(0, end + 1);
    return line;
}

Routine Answer(app::Application& application, std::string line) {
    Json reply;
    try {
        Command command{application, Json::Parse(line), {}};
        co_await Perform(command);
        reply.Set("result", command.Result);
    } catch (const std::exception& error) {
        reply.Set("error", fmt::format("{}: {}", line, error.what()));
    }
    std::puts(reply.Dump().c_str());
    std::fflush(stdout);
}

Routine Serve(app::Application& application) {
    co_await NextFrame(); // The first scene.
    while (true) {
        const std::optional<std::string> line = NextLine();
        if (!line)
            co_await NextFrame();
        else if (!Trim(*line).empty())
            co_await Answer(application, *line);
    }
}

} // namespace

int main(int argc, char** argv) {
    return app::Main(argc, argv, [](app::Application& application) {
        // Software drawing is slow, so frames are drawn only for screenshots unless asked for.
        application.GetWorld().Drawing = false;
        const Ref<SceneObject> host = SceneObject::Create("Puppet");
        host->KeepAcrossScenes();
        host->GetTransform().Start(Serve(application));
        application.Run();
    });
}
