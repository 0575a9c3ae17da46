/*
 * Drives buttons, a joystick and a scroll view with simulated mouse, wheel and finger input and
 * checks what they report. Each test spawns its objects from JSON, aims gestures at their screen
 * positions and calls Step so that the engine handles the input before the expectations run. A
 * button's events are gathered into a short string, so one comparison covers both which events
 * came and in what order.
 */
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"
#include "support/Gestures.h"

using namespace support::Gestures;

namespace {

constexpr std::string_view Controls = R"({"Canvas": {}, "children": [
    {"name": "Fire", "Rect": {"Anchor": "right", "Size": 200}, "Button": {}, "WidgetGroup": {}},
    {"name": "Stick", "Rect": {"Anchor": "left", "Size": 300}, "Joystick": {}},
    {"name": "Decoration", "Image": {}},
    {"name": "Veil", "active": false, "Canvas": {"Order": 1}, "Image": {"BlocksPointer": true}}]})";

/// Writes down a button's events: d for down, u for up and c for a click.
struct ButtonDiary : Tracked {
    // The handlers capture this, so a diary must stay at its address while they are subscribed.
    // The path must name an object that has a Button.
    explicit ButtonDiary(std::string_view path) {
        const Ref<Button> button = Scenes::Find(path)->Get<Button>();
        button->Pressed.Add(this, [this] { Entries += 'd'; });
        button->Released.Add(this, [this] { Entries += 'u'; });
        button->Clicked.Add(this, [this] { Entries += 'c'; });
    }
    // Empties the log while returning it, so each check sees only the events since the last one.
    std::string Take() { return std::exchange(Entries, {}); }

    std::string Entries;
};

} // namespace

TEST_F(Engine, EveryPressOfAButtonIsReleasedButOnlySomeAreClicks) {
    Spawn(Controls);
    ButtonDiary diary("Fire");
    // The '!' marks the event shared by all controls. In "du!c" it comes before the button's own
    // click.
    Widgets::ControlClicked().Add(&diary, [&](Ref<Control>) { diary.Entries += '!'; });
    const Ref<SceneObject> fire = Scenes::Find("Fire");
    const Vec2 center = CenterOf("Fire");
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] {}, "du!c"},
        {[] {
             Mouse(Kind::KeyUp, {600, 10});
         },
         "du"},
        {[] { Input::Post({Kind::FocusLost}); }, "du"},
        {[] { Input::SetPointerCaptured(true); }, "du"},
        {[&] { fire->SetActive(false); }, "du"},
    };
    // The case that deactivates the button has to stay last, as nothing turns it on again, while
    // pointer capture is undone after every case. In the disturbed cases the final KeyUp must add
    // no second u.
    for (const auto& [meanwhile, expected] : cases) {
        Mouse(Kind::KeyDown, center);
        Step();
        meanwhile();
        Step();
        Mouse(Kind::KeyUp, center);
        Step();
        EXPECT_EQ(diary.Take(), expected);
        Input::SetPointerCaptured(false);
    }
}

TEST_F(Engine, CoveredAndLockedButtonsTakeNoClicks) {
    Spawn(Controls);
    ButtonDiary diary("Fire");
    const Ref<SceneObject> fire = Scenes::Find("Fire");
    // Takes the prediction before the click and compares it with what the click did, so AimAt and
    // real delivery cannot drift apart.
    const auto answers = [&] {
        const bool predicted = Widgets::AimAt(*fire).Reaches;
        Click("Fire");
        Step();
        EXPECT_EQ(predicted, !diary.Entries.empty());
        return !diary.Take().empty();
    };
    // Clears one flag at a time and sets it back, so each is shown to stop the click by itself.
    for (bool* flag : {&fire->Get<Button>()->Interactable, &fire->Get<WidgetGroup>()->Interactable,
                       &fire->Get<WidgetGroup>()->BlocksPointer}) {
        EXPECT_TRUE(answers());
        *flag = false;
        EXPECT_FALSE(answers());
        *flag = true;
    }
    // Veil starts inactive, so a plain search would miss it. Its canvas has Order 1 and its image
    // blocks the pointer, which covers the button although its own flags are all true again.
    Scenes::Find("Veil", Search::IncludeInactive)->SetActive(true);
    EXPECT_FALSE(answers());
}

TEST_F(Engine, SeveralFingersWorkAtOnce) {
    Spawn(Controls);
    ButtonDiary diary("Fire");
    const Ref<Joystick> stick = Scenes::FindFirst<Joystick>();
    Finger(Kind::TouchBegin, 0, CenterOf("Stick"));
    Finger(Kind::TouchBegin, 1, CenterOf("Fire"));
    Finger(Kind::TouchBegin, 2, {640, 360});
    Finger(Kind::TouchMove, 0, CenterOf("Stick") + Vec2(0, 300));
    Step();
    EXPECT_NEAR(stick->Value().y, 1, 1e-4);

    Finger(Kind::TouchEnd, 1, CenterOf("Fire"));
    // A second finger taps the stick while finger 0 still holds it. The value must stay at 1, so
    // neither its touch nor its release may take the stick over.
    Finger(Kind::TouchBegin, 3, CenterOf("Stick"));
    Finger(Kind::TouchEnd, 3, CenterOf("Stick"));
    Step();
    EXPECT_EQ(diary.Take(), "duc");
    EXPECT_NEAR(stick->Value().y, 1, 1e-4);

    // The end position is far from the stick, yet the value must return to zero.
    Finger(Kind::TouchEnd, 0, {});
    Step();
    EXPECT_EQ(stick->Value(), Vec2());
}

TEST_F(Engine, DraggingAListScrollsItAndClicksNothing) {
    Spawn(
        R"({"Canvas": {}, "children": [{"Rect": {"Size": 400, "Clip": true}, "ScrollView": {"Content": "Rows"}, "children": [
        {"name": "Rows", "Rect": {"Anchor": "top-edge"}, "Column": {"Spacing": 0}, "children": [
            {"name": "First", "Rect": {"Size": [0, 300]}, "Button": {}}, {"Rect": {"Size": [0, 200]}},
            {"name": "Last", "Rect": {"Size": [0, 100]}, "Button": {}}]}]}]})");
    ButtonDiary diary("First");
    const Ref<ScrollView> view = Scenes::FindFirst<ScrollView>();
    // The rows are 300 + 200 + 100 = 600 high in a clipped view of 400, which leaves 200 to
    // scroll. Last begins at 500 and is cut off.
    EXPECT_FALSE(Widgets::HitAt(CenterOf("Last")));

    const Vec2 start = CenterOf("First");
    Mouse(Kind::KeyDown, start);
    // The drag is 100 canvas units turned into pixels, half of the 200 that can scroll. It ends
    // within First, so it is the drag that withholds the click.
    Mouse(Kind::KeyUp, start + Vec2(0, 100 * Canvas::ScreenScale()));
    Step();
    EXPECT_EQ(diary.Take(), "du");
    EXPECT_NEAR(view->Position(), 0.5f, 0.01f);

    Input::Post({.What = Kind::Wheel, .Delta = {0, 50}});
    Step();
    EXPECT_EQ(view->Content->Offset.y, 0);
    // At offset 0 Last is out of view again, so AimAt has to scroll to reach it. The position is
    // therefore read after this call.
    EXPECT_TRUE(Widgets::AimAt(*Scenes::Find("Last")).Reaches);
    EXPECT_NEAR(view->Position(), 1, 0.01f);
}
