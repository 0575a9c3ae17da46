#pragma once

#include "core/Json.h"
#include "support/Process.h"
#include "support/TempFolder.h"

#include <memory>

namespace support {

using core::Json;

/// A command's arguments: `{{"on", "Panel/Title"}, {"all", true}}`.
using With = Json::Object;

struct ClientOptions {
    /// More of the command line, such as {"--scene", "Menu"}.
    std::vector<std::string> Arguments;
    /// A program that runs the client, with its own arguments.
    std::vector<std::string> Launcher;
    std::string Language = "en_US.UTF-8";
    /// Draws offscreen, for screenshots.
    bool Drawing = false;
    /// "DISPLAY=:1" opens a real window there.
    std::string Display;
    /// Shared between clients that stand for successive runs on one machine. A fresh one when null.
    std::shared_ptr<TempFolder> Home;
};

/// A whole game client, run by `puppet`, for scenario tests; docs/testing.md lists the commands.
/// Every method throws when its command fails. The test fails if the client logged an exception or did not quit
/// cleanly.
class Client {
public:
    explicit Client(ClientOptions options = {});
    ~Client();

    /// Runs any command and returns its result.
    Json Do(std::string_view name, const With& arguments = {});

    /// `what` is "Type.Member"; `selection` may hold "on", "where", "all", "count" and "inactive".
    Json Read(std::string_view what, const With& selection = {});
    /// How many components of that type match.
    int Count(std::string_view type, const With& selection = {});
    /// Whether an active object of that path exists.
    bool Shows(std::string_view path) { return Count("Transform", {{"on", path}}) > 0; }
    void Write(std::string_view what, const Json& value, const With& selection = {});
    void Call(std::string_view what, const With& selection = {});
    /// Waits until `what` has that value.
    void WaitFor(std::string_view what, const Json& value, const With& selection = {});
    /// Waits until an active object of that path exists.
    void WaitForObject(std::string_view path);
    void WaitForScene(std::string_view name);

    /// Waits until the widget can be reached, and clicks it with the mouse.
    void Click(std::string_view path);
    void Press(std::string_view key);
    void Hold(std::string_view key) { Do("key", {{"key", key}, {"down", true}}); }
    void Release(std::string_view key) { Do("key", {{"key", key}, {"down", false}}); }
    void Type(std::string_view text);

    /// Sends a line through the match's chat.
    void Say(std::string_view words);
    void WaitForChatLine(std::string_view words);

    /// The silver coins in the player's profile.
    int Coins();
    void SetCoins(int silver, int gold = 0);

    /// The log lines that contain `text`.
    Json::Array Log(std::string_view text = {});

    /// Ends the run as closing the window would, or as a crash would.
    void Quit();
    void Kill() { process.Kill(); }
    /// Ends the run as the desktop session does when it ends.
    void Terminate() { process.Terminate(); }
    /// For a game that is quitting by itself; gives its exit status.
    std::optional<int> WaitForExit() { return process.Finish(); }
    bool IsRunning() const { return process.IsRunning(); }
    int ProcessID() const { return process.ID(); }

    /// The folder with the client's saves and preferences.
    std::string DataFolder() const { return *home / "velmora/default"; }

    /// Nothing allows any number.
    std::optional<int> ExpectedExceptions = 0;

private:
    std::shared_ptr<TempFolder> home;
    Process process;
};

} // namespace support
