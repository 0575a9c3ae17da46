/*
 * Plays the modes where players run, surf or putt along a course, and checks how a round is won,
 * timed out or voted away and what players see of each other. The fixtures differ only in name, so
 * that each mode gets its own group of tests.
 */
#include "support/Scenario.h"

using namespace support;

namespace {

class Course : public Scenario {
protected:
    // Three times the normal speed, set before any client starts.
    Course() { SetSpeed(3); }

    // A selection without a value to compare waits until such an object is there.
    static void AwaitCharacters(Client& client) {
        client.Do("wait", OwnCharacter());
        client.Do("wait", OtherCharacter());
    }
};

class Bhop : public Course {};
class Surf : public Course {};
class Golf : public Course {};

TEST_F(Bhop, AGuestsFinishIsAnnouncedOnceAndTheRoundGoesOn) {
    Client& ann = Host("Ann", "Bhop");
    Client& bob = Join("Bob");
    for (Client* client : {&ann, &bob}) AwaitCharacters(*client);
    bob.WaitFor("Gamemode_Main.RoundInProgress", true);
    bob.Do("move", OwnCharacter({{"to", bob.Read("Transform.Position", {{"on", "Goal/Ring"}})}}));
    for (Client* client : {&ann, &bob}) {
        // The text is looked up among inactive objects too, so it is found even when it is not on
        // show.
        client->WaitFor("Text.Text", "Bob", {{"on", "WinText"}, {"inactive", true}});
        EXPECT_EQ(client->Read("Gamemode_Main.RoundInProgress"), Json(true));
    }
    // Gives a second announcement time to arrive before the single one is counted.
    ann.Do("wait", {{"seconds", 2}});
    EXPECT_EQ(ann.Log("Victory show").size(), 1u);
}

TEST_F(Bhop, TheClockEndsTheRoundAndOpensTheVote) {
    OverrideContent("constants/courses.json", R"({"bhopRoundSeconds": 4})");
    Client& ann = Host("Ann", "Bhop");
    // The map change must come from the clock alone, as nobody has reached the goal.
    ann.WaitFor("MapChanger.MapChangeInProgress", true);
    EXPECT_TRUE(ann.Log("Victory show").empty());
}

TEST_F(Surf, AskingInTheChatLeadsToTheNextMap) {
    Client& ann = Host("Ann", "Surf");
    ann.WaitFor("Gamemode_Main.RoundInProgress", true);
    ann.Say("/rtv");
    ann.WaitFor("MapChanger.MapChangeInProgress", true);
    // Reads all lines of the chat, hidden ones included: the vote must open now and not be put off
    // to the end of the round.
    EXPECT_THAT(ann.Read("Text.Text", {{"on", "Lines/Words"}, {"all", true}, {"inactive", true}}).Dump(),
                testing::Not(testing::HasSubstr("after this round")));
}

TEST_F(Golf, ALateJoinerSeesBallHatAndTrail) {
    Client& ann = SignIn("Ann");
    // Worn before the match exists, so Bob gets these things from the state he joins into.
    ann.Do("wear", {{"ball", "GolfBall_Eight"}, {"hat", "Hat_Crown"}, {"trail", "Trail_Rainbow"}});
    ann.Do("host", {{"mode", "Golf"}});
    ann.WaitFor("Sync_Trail.Resource", "Trail_Rainbow");
    Client& bob = Join("Bob");
    for (const std::string item : {"Roller/GolfBall_Eight", "HatPoint/Hat_Crown", "TrailParent/Trail_Rainbow"})
        bob.Do("wait", Others({{"on", item + "(Clone)"}}));

    // The other direction: Bob chose nothing, so Ann must see the standard ball and no hat.
    ann.Do("wait", Others({{"on", "Roller/GolfBall_Standard(Clone)"}}));
    ann.WaitFor("Sync_Hat.Resource", "None", Others());
    ann.Hold("S");
    // Walking backwards turns the player round, and the hat must follow to about 180 degrees on
    // Bob's side.
    bob.Do("wait", Others({{"what", "Transform.Euler.1"}, {"on", "HatPoint"}, {"above", 170}, {"below", 190}}));
}

} // namespace
