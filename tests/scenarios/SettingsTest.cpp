/*
 * Drives the settings pages by clicks, as a player would, and checks the outcome in stored
 * preferences, in the save data and in live component values. Open and Choose do the clicking,
 * WaitForSamples and Preference the checking. The tests cover a restart on the same home folder, a
 * video change left unconfirmed, the way back out of a match's settings, and the deletion of the
 * save.
 */
#include "support/Scenario.h"

namespace {

using namespace support;

class Settings : public Scenario {
protected:
    static void Open(Client& client, const std::string& page) {
        client.Click("TopBar/Settings");
        client.Click("Tiles/" + page);
    }
    // The option is an index into the opened list: option 1 of Antialiasing clicks
    // "Antialiasing/Option1". The list must be opened first, since the option is clicked inside
    // it.
    static void Choose(Client& client, const std::string& dropdown, int option) {
        client.Click(dropdown);
        client.Click(dropdown + "/Option" + std::to_string(option));
    }
    // Inactive objects count too, so this also works while the video page is not open, as right
    // after a restart.
    static void WaitForSamples(Client& client, int samples) {
        client.WaitFor("Settings_Video_Antialiasing.Samples", samples, {{"inactive", true}});
    }
    static Json Preference(Client& client, const std::string& key) { return client.Do("preference", {{"key", key}}); }
};

TEST_F(Settings, ValuesApplyAndLastThroughARestart) {
    // Shared by both clients, so that the second one finds what the first one stored.
    const auto home = std::make_shared<TempFolder>();
    Client& first = SignIn("Ann", home);
    Open(first, "Audio");
    first.Click("Volume");
    first.Click("SettingsTabs/Controls");
    first.Click("InvertY");
    first.Click("SettingsTabs/Gameplay");
    first.Click("Blood");
    first.Click("ShowFPS");
    first.WaitForObject("FpsCounter/Figure");
    first.Click("SettingsTabs/Video");
    first.Click("Cap30");
    Choose(first, "Preset", 2);
    WaitForSamples(first, 4);
    first.Click("Apply");
    first.Click("TopBar/Quit");
    first.WaitForObject("QuitQuestion");
    // Quits by calling the method once the question is up. The exit code is asserted, since the
    // second client is meant to start from what a proper shutdown left behind.
    first.Call("MenuSwitcher.DoQuitFromTheGame");
    ASSERT_EQ(first.WaitForExit(), 0);

    Client& second = SignIn("Ann", home);
    WaitForSamples(second, 4);
    EXPECT_EQ(Preference(second, "ActivePreset"), Json(2));
    EXPECT_EQ(Preference(second, "MaxFPS"), Json(30));
    EXPECT_EQ(Preference(second, "InvertYB"), Json(1));
    EXPECT_EQ(second.Read("SaveController.Data.BloodEnabled"), Json(false));
    Open(second, "Audio");
    // A band around one half instead of an exact value, as a click sets the slider by where it
    // lands.
    second.Do("wait", {{"what", "Slider.Value"}, {"on", "Volume"}, {"above", 0.45}, {"below", 0.55}});
}

TEST_F(Settings, AnUnconfirmedVideoChangeRevertsAndAConfirmedOneStays) {
    Client& ann = SignIn("Ann");
    Open(ann, "Video");
    // This change is confirmed first, which gives the later revert a known state to go back to: 2
    // samples, stored as option 1.
    Choose(ann, "Antialiasing", 1);
    ann.Click("Apply");
    ann.Click("KeepQuestion/Ok");
    WaitForSamples(ann, 2);

    Choose(ann, "Antialiasing", 2);
    ann.Click("Apply");
    // The unconfirmed value must be seen in force first. Otherwise the wait for 2 samples below
    // would pass at once on the confirmed state, and prove no revert.
    WaitForSamples(ann, 4);
    // Hurries the unanswered question to its end. It comes after the wait for 4 samples, so that
    // the revert cannot slip in before they are noticed.
    SetSpeed(8);
    WaitForSamples(ann, 2);
    // The question must have gone by itself: nobody clicks it this time.
    ann.WaitFor("Transform", 0, {{"on", "KeepQuestion"}, {"count", true}});
    EXPECT_EQ(Preference(ann, "Antialiasing"), Json(1));
    EXPECT_EQ(Preference(ann, "ActivePreset"), Json(3));
}

TEST_F(Settings, InAMatchEscapeStepsBackToThePauseMenu) {
    Client& ann = Host("Ann", "FFA");
    ann.Press("Escape");
    ann.Click("Pause/Settings");
    ann.Click("Tiles/Controls");
    ann.Click("InvertX");
    // The first Escape leads from the Controls page to the settings overview, the second from
    // there to the pause menu, whose Resume button can then be clicked.
    ann.Press("Escape");
    ann.WaitForObject("Overview");
    // Nothing clicked Apply, so the control setting has to be stored by the click itself or on
    // leaving the page.
    EXPECT_EQ(Preference(ann, "InvertXB"), Json(1));
    ann.Press("Escape");
    ann.Click("Pause/Resume");
}

TEST_F(Settings, DeletingTheSaveStartsAfresh) {
    Client& ann = SignIn("Ann");
    ann.Click("TopBar/Settings");
    ann.Click("Account/Delete");
    ann.Click("DeleteQuestion/Ok");
    ann.WaitForObject("NamePage");
    EXPECT_NE(ann.Read("Virtual.GetMyName"), Json("Ann"));
}

} // namespace
