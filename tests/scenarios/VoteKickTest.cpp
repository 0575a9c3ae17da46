/*
 * Plays out votes to remove a player, cast by chat command and by menu, and the removal of idle
 * spectators. WaitForRecords holds a test back until each client knows all players, since votes
 * name them. ExpectKicked then checks what the removed player is shown.
 */
#include "support/Scenario.h"

using namespace support;

namespace {

class VoteKick : public Scenario {
protected:
    VoteKick() { SetSpeed(4); }

    void WaitForRecords(int count) {
        for (Client& client : clients) client.WaitFor("MainModeLoad.PlayersOnServer.size", count);
    }

    static void ExpectKicked(Client& client) {
        client.WaitForScene("Menu");
        // The object to look for is named by the client's own MenuSwitcher, so the test follows
        // whatever it is set to.
        client.WaitForObject(client.Read("MenuSwitcher.YouHaveBeenKicked").AsString());
    }
};

TEST_F(VoteKick, EnoughVotesRemoveAPlayer) {
    Client& ann = Host("Ann", "Mafia");
    Client& bob = Join("Bob");
    Client& cy = Join("Cy");
    Client& dee = Join("DeeDee");
    WaitForRecords(4);

    bob.Say("/votekick ");
    bob.WaitForChatLine("There is no such player.");
    // The same vote twice, with part of the name in other letter case. It must find DeeDee and
    // count once: after Cy's vote the tally is 2, not 3.
    for (int twice = 0; twice < 2; ++twice) bob.Say("/votekick DEE");
    ann.WaitForChatLine("Bob wants to kick DeeDee.");

    cy.Press("Escape");
    cy.Click("KickPlayer");
    cy.Do("click", {{"on", "Kick"}, {"where", With{{"VoteKickHelper.PlayerName", "DeeDee"}}}});
    ann.WaitForChatLine("Votes: 2 of 3.");
    EXPECT_EQ(dee.Read("Virtual.onServer"), true);

    // With one player fewer, the two votes are enough.
    ann.Quit();
    // Four players need three votes. Once Ann has left three players, Bob's and Cy's two suffice,
    // without a new vote.
    ExpectKicked(dee);
    cy.WaitForChatLine("DeeDee was kicked.");
}

TEST_F(VoteKick, TheMastersVoteDecidesAtOnce) {
    Client& ann = Host("Ann", "Mafia");
    Client& bob = Join("Bob");
    WaitForRecords(2);
    ann.Say("/votekick bob");
    ExpectKicked(bob);
}

TEST_F(VoteKick, AnIdleSpectatorIsSentAwayButNotWhenAlone) {
    Client& ann = Host("Ann", "Mafia");
    // The limit is shortened and then well overrun. Ann stays while alone, and goes as soon as
    // Bob's arrival makes her idleness matter.
    ann.Write("PlayerActiveController.TimeForKick", 2);
    ann.Do("wait", {{"seconds", 8}});
    EXPECT_EQ(ann.Read("Virtual.onServer"), true);
    Join("Bob");
    ExpectKicked(ann);
}

} // namespace
