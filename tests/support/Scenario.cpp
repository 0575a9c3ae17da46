#include "support/Scenario.h"

namespace support {

ClientOptions Scenario::LaunchOptions() const {
    ClientOptions own = options;
    own.Arguments.insert(own.Arguments.end(), {"--content", content.Path()});
    return own;
}

Client& Scenario::Launch(std::shared_ptr<TempFolder> home) {
    ClientOptions own = LaunchOptions();
    own.Home = std::move(home);
    Client& client = clients.emplace_back(own);
    client.Do("speed", {{"factor", speed}});
    return client;
}

Client& Scenario::SignIn(const std::string& name, std::shared_ptr<TempFolder> home) {
    Client& client = Launch(std::move(home));
    client.Do("signin", {{"name", name}});
    return client;
}

Client& Scenario::Host(const std::string& name, const std::string& mode, With room) {
    Client& client = SignIn(name);
    room.emplace_back("mode", mode);
    client.Do("host", room);
    return client;
}

Client& Scenario::Join(const std::string& name) {
    Client& client = SignIn(name);
    client.Do("join");
    return client;
}

void Scenario::SetSpeed(float factor) {
    speed = factor;
    for (Client& client : clients)
        if (client.IsRunning()) client.Do("speed", {{"factor", factor}});
}

} // namespace support
