#pragma once

#include "support/Selections.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <list>

namespace support {

class HostileRoom;

/// A real server and its players. Name a suite with `using Rounds = support::Scenario;`.
class Scenario : public testing::Test {
protected:
    /// `serverArguments` are more of the server's command line.
    explicit Scenario(std::vector<std::string> serverArguments = {}) : server(std::move(serverArguments)) {}

    /// A client at the first screen.
    Client& Launch(std::shared_ptr<TempFolder> home = {});
    /// What `Launch` starts a client with, the content laid over the game's included.
    ClientOptions LaunchOptions() const;
    /// A guest of that name in the main menu.
    Client& SignIn(const std::string& name, std::shared_ptr<TempFolder> home = {});
    /// A guest who has made a room and loaded its map. `room` holds more arguments of the puppet's "host".
    Client& Host(const std::string& name, const std::string& mode, With room = {});
    /// A guest who has joined the first listed room and loaded its map.
    Client& Join(const std::string& name);

    /// Lays a content file over the game's for the clients launched from now on: "constants/Short.json".
    void OverrideContent(const std::string& path, const std::string& json) { content.Write(path, json); }
    /// Sets the clock's speed on every client, later ones too.
    void SetSpeed(float factor);

    TestServer server;
    /// What the next clients are launched with.
    ClientOptions options = server.Options();
    TempFolder content;
    std::list<Client> clients;

private:
    friend HostileRoom;

    float speed = 1;
};

} // namespace support
