#include "support/Floods.h"

#include <fmt/core.h>

#include <chrono>

using namespace support;

namespace {

using FloodsOfAHostilePeer = Scenario;

/// What a scripted client says it holds.
double PuppetMegabytes(Client& client) {
    return client.Do("memory")["now"].AsDouble();
}

/// Whether the client's chat shows those words within ten seconds.
bool Shows(Client& client, std::string_view words) {
    try {
        client.Do("wait", {{"what", "Text.Text"},
                           {"on", "Lines/Words"},
                           {"all", true},
                           {"inactive", true},
                           {"has", words},
                           {"timeout", 10}});
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

int ChatRows(Client& client) {
    return client.Count("MessageHelper", {{"inactive", true}});
}

TEST_F(FloodsOfAHostilePeer, ChatLinesAndNamesOfAnySizeKeepEveryChatToItsHundredRows) {
    HostileRoom room(*this);
    Client &ann = room.Ann, &bob = room.Bob, &eve = room.Eve;
    GameWindow& vera = room.Game;
    const double serverBefore = ResidentMegabytes(server.ProcessID()), game = ResidentMegabytes(vera.ProcessID());
    const double annBefore = PuppetMegabytes(ann), bobBefore = PuppetMegabytes(bob);

    // Long lines to everyone and to a team, and a name of 70,000 characters in the join announcement.
    constexpr int lines = 20'000;
    eve.Do("chatter", {{"method", "NewGamemodeMessage"}, {"count", lines}, {"size", 200}});
    eve.Do("chatter", {{"method", "TeamMessage"}, {"count", lines / 10}, {"size", 5000}});
    eve.Do("chatter", {{"method", "ShowConnected"}, {"count", 50}, {"size", 70'000}});
    // Her own line comes after everything that she sent, and shows once the others' budget for her has filled again.
    // On a busy machine they may still be reading her flood when it comes, and drop it: she says it again, as a
    // player would, until both show it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    do {
        eve.Say("that was all");
    } while (!(Shows(ann, "Eve: that was all") && Shows(bob, "Eve: that was all")) &&
             std::chrono::steady_clock::now() < deadline);
    for (Client* client : {&ann, &bob}) {
        client->WaitForChatLine("Eve: that was all");
        EXPECT_LE(ChatRows(*client), 100);
        EXPECT_THAT(client->Log("come faster than anyone types"), testing::SizeIs(1));
        const std::string shown =
            client->Read("Text.Text", {{"on", "Lines/Words"}, {"all", true}, {"inactive", true}}).Dump();
        EXPECT_EQ(shown.find(std::string(41, 'w')), std::string::npos) << "a row holds more than 40 characters";
    }
    RecordProperty("rows", fmt::format("{} {}", ChatRows(ann), ChatRows(bob)));

    // The match goes on: a line and a hit cross the room, and a late player gets in.
    bob.Say("still here");
    ann.WaitForChatLine("Bob: still here");
    const Json bobID = bob.Read("VelmoraSyncView.PlayerID", OwnCharacter());
    ann.Do("hit", Where({{"VelmoraSyncView.PlayerID", bobID}, {"PlayerHealth", true}}, {{"damage", 500}}));
    bob.WaitFor("PlayerOnServer_Main.Kills", 1, Of(ann));
    Client& dee = Join("Dee");
    dee.WaitFor("MainModeLoad.PlayersOnServer.size", 5);
    EXPECT_LE(ChatRows(dee), 100);

    const double serverAfter = ResidentMegabytes(server.ProcessID()), gameAfter = ResidentMegabytes(vera.ProcessID());
    const double annAfter = PuppetMegabytes(ann), bobAfter = PuppetMegabytes(bob);
    RecordProperty("megabytes",
                   fmt::format("server {:.0f} {:.0f}, game {:.0f} {:.0f}, Ann {:.0f} {:.0f}, Bob {:.0f} "
                               "{:.0f}",
                               serverBefore, serverAfter, game, gameAfter, annBefore, annAfter, bobBefore, bobAfter));
    // She sent more than 4 MB of text, which once made each chat hold hundreds of megabytes.
    EXPECT_LT(serverAfter - serverBefore, 24);
    EXPECT_LT(gameAfter - game, 40);
    EXPECT_LT(annAfter - annBefore, 40);
    EXPECT_LT(bobAfter - bobBefore, 40);
    EXPECT_TRUE(vera.Log("Exception in").empty());
}

} // namespace
