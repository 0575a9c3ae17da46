/*
 * Operates the tabs, slider, dropdown and text fields of the gallery scene with clicks and
 * keystrokes. The fixture loads the scene for each test, and ClickOn includes a Step, so its
 * effect can be checked at once. Keystrokes are followed by a separate Step before their outcome
 * is read.
 */
#include "engine/platform/Platform.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"
#include "support/Gestures.h"

using namespace support::Gestures;

namespace {

/// The theme's prefabs as a player meets them, in the gallery scene.
class Theme : public support::EngineTest {
protected:
    Theme() {
        Scenes::Load("WidgetGallery");
        Step(2);
    }

    void ClickOn(std::string_view path) {
        Click(path);
        Step();
    }

    Tracked listener;
};

} // namespace

TEST_F(Theme, TabsExcludeEachOther) {
    const auto isOn = [](std::string_view name) { return Scenes::Find(name)->Get<Toggle>()->IsOn(); };
    ClickOn("ShopTab");
    // A second click on the chosen tab must leave it on, while the single click on Shadows below
    // turns that toggle off.
    ClickOn("ShopTab");
    EXPECT_TRUE(isOn("ShopTab"));
    EXPECT_FALSE(isOn("SettingsTab"));
    ClickOn("Form/Shadows");
    EXPECT_FALSE(isOn("Form/Shadows"));
}

TEST_F(Theme, ASliderReportsEachNewValueOnce) {
    const Ref<Slider> slider = Scenes::FindFirst<Slider>();
    std::vector<float> values;
    slider->Changed.Add(&listener, [&](float value) { values.push_back(value); });
    slider->Max = 10;
    slider->WholeNumbers = true;
    ClickOn("Slider");
    // The click in the middle reports 5. Then 5.2 rounds to 5 and is no change, NAN is ignored,
    // and 99 is capped at 10.
    for (const float value : {5.2f, NAN, 99.0f}) slider->SetValue(value);
    EXPECT_THAT(values, testing::ElementsAre(5, 10));
}

TEST_F(Theme, ADropdownClosesOnAChoiceOrOnAClickOutside) {
    const Ref<Dropdown> dropdown = Scenes::FindFirst<Dropdown>();
    std::vector<int> values;
    dropdown->Changed.Add(&listener, [&](int value) { values.push_back(value); });
    // The second Option2 is no change and reports nothing. Leave lies outside the list, so
    // clicking it closes the list without a choice.
    for (const char* target : {"Option2", "Option2", "Leave", "Option0"}) {
        ClickOn("Dropdown");
        ASSERT_TRUE(dropdown->IsOpen());
        ClickOn(target);
        EXPECT_FALSE(dropdown->IsOpen());
    }
    EXPECT_THAT(values, testing::ElementsAre(2, 0));
    EXPECT_EQ(dropdown->Caption->GetText(), dropdown->Options()[0]);
    // The click on Leave was spent on closing the list and opened nothing.
    EXPECT_FALSE(Scenes::Find("Dialog"));
}

TEST_F(Theme, AnInputFieldEditsByCharacterAndKeepsKeysFromTheGame) {
    const Ref<InputField> field = Scenes::Find("Search")->Get<InputField>();
    std::string submitted;
    field->Submitted.Add(&listener, [&](const std::string& text) { submitted = text; });
    field->MaxLength = 6;
    ClickOn("Search");
    // The line break is not taken, leaving four characters. Left and Backspace remove 小,
    // Shift+Home selects жа, and the cut leaves b. Three pastes after b would make seven
    // characters, so the last is cut short at MaxLength 6.
    Type("жа\n小b");
    Stroke(KeyCode::LeftArrow);
    Stroke(KeyCode::Backspace);
    Stroke(KeyCode::Home, KeyCode::LeftShift);
    Stroke(KeyCode::X, KeyCode::LeftControl);
    Stroke(KeyCode::End);
    for (int i = 0; i < 3; ++i) Stroke(KeyCode::V, KeyCode::LeftControl);
    Step();
    EXPECT_FALSE(Input::WasPressed(KeyCode::V));

    Stroke(KeyCode::Return);
    Step();
    EXPECT_EQ(submitted, "bжажаж");
    EXPECT_FALSE(Input::IsTyping());
}

TEST_F(Theme, APasswordIsNeitherShownNorCopied) {
    Platform::SetClipboard("before");
    ClickOn("Password");
    Stroke(KeyCode::A, KeyCode::LeftControl);
    Stroke(KeyCode::C, KeyCode::LeftControl);
    Step();
    EXPECT_EQ(Platform::Clipboard(), "before");
    // Nothing was typed here, so the bullets mask what the field already holds.
    EXPECT_EQ(Scenes::Find("Password/Typed")->Get<Text>()->GetText(), "•••••••");

    EXPECT_TRUE(Input::IsTyping());
    // Destroying the focused field must end typing too, or the game would stay without its keys.
    Scenes::Find("Password")->Destroy();
    Step(2);
    EXPECT_FALSE(Input::IsTyping());
}
