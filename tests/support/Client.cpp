/*
 * Drives a game client in another process by exchanging lines of JSON over its pipes. Read, Write,
 * Call and the waits only shape arguments; Do sends them as one line and blocks for one answer, so
 * commands run strictly one after another. A failed command comes back as an exception, and the
 * destructor turns one thrown while quitting into a test failure.
 */
#include "support/Client.h"

#include "engine/platform/Platform.h"

#include <gmock/gmock.h>

namespace support {
namespace {

/// Longer than any command's own time-out, which gives the better message.
constexpr float LongestReply = 200;

// With Arguments {"--scene", "Menu"} and no display or launcher, this gives puppet --content
// <folder> --headless --scene Menu. The launcher goes in last, because the insertion at begin() +
// 1 counts on the program being first.
std::vector<std::string> CommandLine(const ClientOptions& options) {
    std::vector<std::string> command{ProgramPath("puppet")};
    if (options.Display.empty()) command.emplace_back(options.Drawing ? "--offscreen" : "--headless");
    command.insert(command.end(), options.Arguments.begin(), options.Arguments.end());
    // Test content lies under whatever the test adds.
    command.insert(command.begin() + 1, {"--content", engine::Platform::FindNearProgram("tests/content")});
    command.insert(command.begin(), options.Launcher.begin(), options.Launcher.end());
    return command;
}

With Joined(With first, const With& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

// The home folder is declared before the process, so its path exists when the environment is
// built, and it is released only after the process member is destroyed.
Client::Client(ClientOptions options)
    : home(options.Home ? options.Home : std::make_shared<TempFolder>()),
      process(CommandLine(options), {"XDG_DATA_HOME=" + home->Path(), "LC_ALL=" + options.Language,
                                     options.Display.empty() ? "DISPLAY=" : options.Display}) {}

Client::~Client() {
    try {
        Quit();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

Json Client::Do(std::string_view name, const With& arguments) {
    const std::string line = Json(Joined({{"do", name}}, arguments)).Dump();
    process.WriteLine(line);
    const std::optional<std::string> answer = process.ReadLine(LongestReply);
    // Killing the client keeps a late answer from being taken for the reply to the next command.
    if (!answer) {
        process.Kill();
        throw std::runtime_error("the client died or hung during " + line);
    }
    const Json reply = Json::Parse(*answer);
    if (reply.Find("error")) throw std::runtime_error(reply["error"].AsString());
    return reply["result"];
}

Json Client::Read(std::string_view what, const With& selection) {
    return Do("read", Joined({{"what", what}}, selection));
}

int Client::Count(std::string_view type, const With& selection) {
    return static_cast<int>(Read(type, Joined({{"count", true}}, selection)).AsInt());
}

void Client::Write(std::string_view what, const Json& value, const With& selection) {
    Do("write", Joined({{"what", what}, {"value", value}}, selection));
}

void Client::Call(std::string_view what, const With& selection) {
    Do("call", Joined({{"what", what}}, selection));
}

void Client::WaitFor(std::string_view what, const Json& value, const With& selection) {
    Do("wait", Joined({{"what", what}, {"is", value}}, selection));
}

void Client::WaitForObject(std::string_view path) {
    Do("wait", {{"on", path}});
}

void Client::WaitForScene(std::string_view name) {
    Do("wait", {{"scene", name}});
}

void Client::Click(std::string_view path) {
    Do("click", {{"on", path}});
}

void Client::Press(std::string_view key) {
    Do("key", {{"key", key}});
}

void Client::Type(std::string_view text) {
    Do("type", {{"text", text}});
}

// Each wait guards the next key: text typed before the chat opens would miss it, and a Return
// pressed before it closes would not open it for the next line.
void Client::Say(std::string_view words) {
    Press("Return");
    WaitFor("ChatControl.Opened", true);
    Type(words);
    Press("Return");
    WaitFor("ChatControl.Opened", false);
}

void Client::WaitForChatLine(std::string_view words) {
    Do("wait", {{"what", "Text.Text"}, {"on", "Lines/Words"}, {"all", true}, {"inactive", true}, {"has", words}});
}

int Client::Coins() {
    return static_cast<int>(Read("SaveController.Data.Profile._SilverCoins").AsDouble());
}

// Gold is written even when the caller leaves it out, so SetCoins(50) also sets gold to 0.
void Client::SetCoins(int silver, int gold) {
    Write("SaveController.Data", With{{"Profile", With{{"_SilverCoins", silver}, {"_GoldCoins", gold}}}});
}

Json::Array Client::Log(std::string_view text) {
    return Do("log", {{"has", text}}).Items();
}

void Client::Quit() {
    if (!process.IsRunning()) return;
    // The log has to be asked for before Finish, while the client can still answer.
    if (ExpectedExceptions) {
        EXPECT_THAT(Log("Exception in "), testing::SizeIs(*ExpectedExceptions));
    }
    EXPECT_EQ(process.Finish(), 0) << "the client did not quit cleanly";
}

} // namespace support
