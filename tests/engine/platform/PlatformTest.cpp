/*
 * Checks preferences on disk, the refusal of paths and links from outside, and input events.
 * Preferences are saved and opened again from the same path, so the values must have gone through
 * the file. Input is posted as events and takes effect in the following Step, so several events
 * can share one frame.
 */
#include "engine/platform/Platform.h"
#include "core/Files.h"
#include "engine/input/Input.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using Kind = InputEvent::Kind;

TEST_F(Engine, PreferencesSurviveAndADamagedFileIsKept) {
    const std::string path = data / "preferences.json";
    Preferences::SetInt("MaxFPS", 60);
    Preferences::SetFloat("AudioVolume", 1);
    Preferences::Save();
    Preferences::Open(path);
    EXPECT_EQ(Preferences::GetInt("MaxFPS", 130), 60);
    EXPECT_EQ(Preferences::GetFloat("AudioVolume"), 1);
    // The value was stored as a number, so asking for text gives the fallback.
    EXPECT_EQ(Preferences::GetString("MaxFPS", "none"), "none");

    Files::Replace(path, "{\"MaxFPS\": 6");
    Preferences::Open(path);
    EXPECT_EQ(Preferences::GetInt("MaxFPS", 130), 130);
    Preferences::Save();
    // The damaged text must outlast the Save, which writes a new file to the old path.
    EXPECT_EQ(Files::Read(path + ".damaged"), "{\"MaxFPS\": 6");
}

TEST_F(Engine, PreferencesThatCouldNotBeWrittenAreTriedAgain) {
    const std::string path = data / "later/preferences.json";
    Preferences::Open(path);
    Preferences::SetInt("Policy", 1);
    Preferences::Save();
    Preferences::Save();
    // The folder is not there yet, so both saves fail, but only one message is logged.
    EXPECT_EQ(log.Count("The preferences were not saved"), 1);
    Files::CreateFolders(data / "later");
    // Nothing has changed since the failed saves, so the value must still count as unsaved to be
    // written now.
    Preferences::Save();
    Preferences::Open(path);
    EXPECT_EQ(Preferences::GetInt("Policy"), 1);
}

TEST_F(Engine, OutsideTextCannotReachFiles) {
    data.Write("secret", "x");
    EXPECT_THROW(Platform::DataFolderFor("../other"), std::invalid_argument);
    // The file does exist, so the refusal cannot come from its absence.
    EXPECT_FALSE(Platform::OpenLink("file://" + data / "secret"));
    EXPECT_NE(Http::GetNow("file://" + data / "secret").Error, "");
}

TEST_F(Engine, QuickTapsAreSeenAndFocusLossReleasesEverything) {
    Input::Post({Kind::KeyDown, KeyCode::Space});
    Input::Post({Kind::KeyUp, KeyCode::Space});
    Input::Post({Kind::KeyDown, KeyCode::W});
    Input::Post({.What = Kind::TouchBegin, .Finger = 1});
    Input::Post({.What = Kind::TouchEnd, .Finger = 1});
    Input::Post({.What = Kind::TouchBegin, .Finger = 2});
    Step();
    EXPECT_TRUE(Input::WasPressed(KeyCode::Space) && Input::WasReleased(KeyCode::Space));
    // Finger 1 came and went within one frame. It shows as Began now and as Ended in the next
    // frame, so that neither phase is lost.
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);

    Input::Post({.What = Kind::TouchMove, .Position = {3, 4}, .Finger = 2});
    Step();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[1].Delta, Vec2(3, 4));
    EXPECT_EQ(Input::Axis("Vertical"), 1);
    Input::SetTyping(true);
    EXPECT_FALSE(Input::IsHeld(KeyCode::W));
    Input::SetTyping(false);

    Input::Post({Kind::FocusLost});
    Step(2);
    EXPECT_FALSE(Input::IsHeld(KeyCode::W));
    EXPECT_TRUE(Input::Touches().empty());
}

} // namespace
