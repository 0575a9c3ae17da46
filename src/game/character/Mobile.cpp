/*
 * Merges keyboard, mouse and on-screen controls into one set of values that a character's
 * components read. On-screen controls report through the actions, which fill the key lists and
 * Walk. Each frame OnUpdate works out the look first, then clears the input outside the "Game"
 * menu or reads the devices of the platform, and lets the run key override the walk last. Key
 * questions look at the reports first and at the physical keys after them. A remote player's copy
 * switches itself off when it is created.
 */
#include "game/character/Mobile.h"

#include "engine/input/Input.h"
#include "game/character/PlayerRules.h"
#include "game/framework/Virtual.h"
#include "game/match/CurrentMenu.h"
#include "game/social/chat/ChatControl.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(Mobile, InputHub);

namespace {

// Its forward part is twice the 1 that Run falls back to while the character cannot stand.
const Vec2 RunVector{0, 2};

/// A finger also counts as the mouse on some devices, so these come from on-screen controls alone.
bool IsScreenOnly(KeyCode key) {
    // Counts on Mouse0 to Mouse2 lying next to each other in KeyCode.
    return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2;
}

} // namespace

void MainInterface::Describe(TypeInfo<MainInterface>& type) {
    type.Field("InputType", &MainInterface::InputType).Field("Main", &MainInterface::Main);
}

void KeyAxis::Describe(TypeInfo<KeyAxis>& type) {
    type.Field("AxisName", &KeyAxis::AxisName)
        .Field("Positive", &KeyAxis::Positive)
        .Field("Negative", &KeyAxis::Negative);
}

void NamedButton::Describe(TypeInfo<NamedButton>& type) {
    type.Field("Name", &NamedButton::Name).Field("Show", &NamedButton::Show).Field("Active", &NamedButton::Active);
}

// The strings are the names by which actions are called, so a renamed method must keep its string
// or have the callers changed too; CancelInvoke("UpdateInterface") below is one of them.
void Mobile::Describe(TypeInfo<Mobile>& type) {
    type.Field("RView", &Mobile::RView)
        .Field("MyRules", &Mobile::MyRules)
        .Field("tr", &Mobile::tr)
        .Field("FirstCam", &Mobile::FirstCam)
        .Field("AndroidKeys", &Mobile::AndroidKeys)
        .Field("AlwaysActiveHost", &Mobile::AlwaysActiveHost)
        .Field("InputNaw", &Mobile::InputNaw)
        .Field("MainInterfaces", &Mobile::MainInterfaces)
        .Field("Axises", &Mobile::Axises)
        .Field("Buttons", &Mobile::Buttons)
        .State("RunNaw", &Mobile::RunNaw)
        .Action("SetKey", &Mobile::SetKey)
        .Action("SetKeyDown", &Mobile::SetKeyDown)
        .Action("SetKeyUp", &Mobile::SetKeyUp)
        .Action("SetMove", &Mobile::SetMove)
        .Action("StopMove", &Mobile::StopMove)
        .Action("Run", &Mobile::Run)
        .Action("StopRun", &Mobile::StopRun)
        .Action("SetMouse", &Mobile::SetMouse)
        .Action("StopMouse", &Mobile::StopMouse)
        .Action("ShowButton", &Mobile::ShowButton)
        .Action("HideButton", &Mobile::HideButton)
        .Action("UpdateInterface", &Mobile::UpdateInterface)
        .Action("OpenGame", &Mobile::OpenGame)
        .Action("OpenMenu", &Mobile::OpenMenu)
        .Action("OpenShop", &Mobile::OpenShop);
}

void Mobile::OnCreate() {
    // Set before the early return, so that the lock check and the menu actions have their
    // controller on a remote copy too.
    MenuController = Virtual::v->GlobalInGameEvents().Menu;
    // Outside a network the view's ownership is not asked, and the copy counts as the local
    // player's.
    if (Virtual::inNetwork() && !RView->IsMine()) {
        SetEnabled(false);
        return;
    }
    InputHub::OnCreate();
    if (AndroidKeys) AndroidKeys->SetActive(true);
    Virtual::v->mobile = this;
}

void Mobile::OnDisable() {
    // OnUpdate no longer refreshes these while the component is off, so the last walk would
    // otherwise stay in force.
    local_mouse = Walk = {};
}

void Mobile::OnUpdate() {
    if (GetKeyDown(KeyCode::Y))
        if (const auto chat = Virtual::v->Chat()) chat->OpenChat();

    const bool lookLocked = MenuController->MouseLocked;
    if (lookLocked) MouseRaw = {};
    Mouse = lookLocked ? Vec2() : SmoothedLook();
    // The touch is sampled even while the look is locked; only its result is dropped.
    const Vec2 sample = SampleLookTouch();
    local_mouse = lookLocked ? Vec2() : sample;

    // Clears what the player was doing when a menu opened, so that the character does not walk on
    // behind it.
    if (MenuController->theMenu() != "Game") {
        local_mouse = Walk = MouseRaw = {};
        DeltaDistance = 0;
        if (Platform == PlatformInput::PC) Mouse = {};
    } else if (Platform == PlatformInput::PC) {
        ReadKeyboardAndMouse();
    } else {
        MouseRaw = Mouse;
    }
    // Must come last, because it overwrites the Walk that the branches above have just set.
    ApplyRunKey();
}

void Mobile::ReadKeyboardAndMouse() {
    // The look stays with the touch that the desktop controls make of the captured mouse, so that the pointer's
    // capture, and Alt freeing it, hold for the look in both modes.
    MouseRaw = Mouse = JoystickLookOr(Mouse);
    DeltaDistance = Input::Axis("Mouse ScrollWheel");
    Walk = WalkKeys();
}

void Mobile::ApplyRunKey() {
    if (GetKeyDown(KeyCode::LeftShift) || GetKey(KeyCode::LeftShift)) {
        RunNaw = true;
        // Shift alone runs straight forward, whatever the walk keys say.
        Walk = RunVector;
    } else if (std::exchange(RunNaw, false)) {
        // With W still held on a keyboard, Walk is zero for this one frame, and WalkKeys fills it
        // again in the next.
        Walk = {};
    }
}

bool Mobile::IsInputLocked() const {
    // Without a controller the input counts as unlocked.
    return MenuController && MenuController->InputLocked;
}

// With a keyboard the reports still count: the Bhop auto-jump holds Space through them, and the desktop controls
// report the mouse buttons only while the pointer is captured, so an unbound button stays with them.
bool Mobile::GetKey(KeyCode key) const {
    // The lock is not asked here, unlike in GetKeyDown: a key already held stays held until it is
    // released.
    if (Has(keys, key)) return true;
    if (Platform != PlatformInput::PC) return !IsScreenOnly(key) && Input::IsHeld(key);
    // Bindings apply to the keyboard platform alone. If Mouse0 is bound to F, asking for Mouse0
    // reads F; if it is bound to itself, only the reports count.
    const KeyCode bound = Bound(key);
    return (!IsScreenOnly(key) || bound != key) && Input::IsHeld(bound);
}

bool Mobile::GetKeyDown(KeyCode key) const {
    // Comes before the reports, so that the lock silences on-screen presses as well as physical
    // ones.
    if (IsInputLocked()) return false;
    if (Has(keysDown, key)) return true;
    if (Platform != PlatformInput::PC) return !IsScreenOnly(key) && Input::WasPressed(key);
    const KeyCode bound = Bound(key);
    return (!IsScreenOnly(key) || bound != key) && Input::WasPressed(bound);
}

float Mobile::GetAxis(std::string_view name) const {
    // The first axis of that name answers. With both keys held the positive one wins, giving 1 and
    // not 0.
    for (const KeyAxis& axis : Axises)
        if (axis.AxisName == name) return GetKey(axis.Positive) ? 1.0f : GetKey(axis.Negative) ? -1.0f : 0.0f;
    // An unknown axis reads as at rest.
    return 0;
}

void Mobile::SetKey(const std::string& name) {
    if (!IsInputLocked()) AddOnce(keys, KeyNamed(name));
}

void Mobile::SetKeyDown(const std::string& name) {
    if (!IsInputLocked()) AddOnce(keysDown, KeyNamed(name));
}

void Mobile::SetKeyUp(const std::string& name) {
    // Not held back by the lock: a key that was down when the lock came on could otherwise never
    // be released, and GetKey would go on reporting it.
    std::erase(keys, KeyNamed(name));
}

void Mobile::SetMove(Vec2 walk) {
    // A locked report stops the walk instead of leaving the old one. During a run the stick is
    // ignored, so that it cannot slow the character to a walk.
    if (IsInputLocked())
        Walk = {};
    else if (!RunNaw)
        Walk = walk;
}

void Mobile::Run() {
    // Under the lock this ends a run instead of starting one, and Walk becomes zero.
    RunNaw = !IsInputLocked();
    Walk = !RunNaw ? Vec2() : MyRules->CanStand ? RunVector : Vec2(0, 1);
}

void Mobile::StopRun() {
    RunNaw = false;
    // Only the forward part is cleared; a sideways walk goes on.
    Walk.y = 0;
}

void Mobile::SwitchButton(const std::string& name, bool active) {
    const auto button = std::ranges::find(Buttons, name, &NamedButton::Name);
    // A name that is not in the list is ignored.
    if (button == Buttons.end()) return;
    button->Active = active;
    button->Show->SetActive(active);
}

void Mobile::UpdateInterface() {
    // At most the groups of one input type are visible: with InputNaw at Car, the Normal and
    // Helicopter groups are hidden. On a PC none is shown.
    for (const MainInterface& group : MainInterfaces)
        group.Main->SetActive(Platform == PlatformInput::Mobile && group.InputType == InputNaw);
    // One pass has hidden every group, so a repeating call has nothing more to do on a PC.
    if (Platform == PlatformInput::PC) CancelInvoke("UpdateInterface");
}

void Mobile::OpenGame() {
    MenuController->OpenGame();
}

void Mobile::OpenMenu() {
    MenuController->OpenMenu();
}

void Mobile::OpenShop() {
    MenuController->OpenShop();
}

} // namespace game
