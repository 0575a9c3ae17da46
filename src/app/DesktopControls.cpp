#include "app/DesktopControls.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/World.h"
#include "game/character/Mobile.h"
#include "game/character/input/ScreenControls.h"
#include "game/character/spectator/SpectratorCamera.h"
#include "game/character/spectator/SpectratorInput.h"
#include "game/framework/Virtual.h"
#include "game/match/CurrentMenu.h"
#include "game/match/vote/MapChanger.h"

#include <algorithm>

namespace app {

using namespace game;

namespace {

using Kind = InputEvent::Kind;

/// No touch screen counts its fingers this far.
constexpr int LookFinger = 1 << 20;

/// The hub that the player steers just now: their character's, or else the spectator's.
InputHub* ActiveHub() {
    if (Virtual::v && Virtual::v->mobile && Virtual::v->mobile->IsRunning()) return Virtual::v->mobile.Get();
    const auto spectator = SpectratorCamera::instance;
    return spectator && spectator->input->IsRunning() ? spectator->input.Get() : nullptr;
}

bool InGameView() {
    return CurrentMenu::instance && CurrentMenu::instance->isGame() && !Input::IsTyping();
}

void Finger(Kind what, Vec2 position) {
    Input::Apply({.What = what, .Position = position, .Finger = LookFinger, .HiddenFromWidgets = true});
}

} // namespace

DesktopControls::DesktopControls(World& world, bool touch) {
    UsesTouchControls = touch;
    // No on-screen control offers these: U opens a menu that has no screen, and M flies through walls.
    Input::SetWithheld(KeyCode::U, true);
    Input::SetWithheld(KeyCode::M, true);
    world.InputPhase.Add(this, &DesktopControls::Update);
}

void DesktopControls::Update() {
    InputHub* hub = ActiveHub();
    Input::SetWithheld(KeyCode::M, !hub || Virtual::getGamemodeID() != static_cast<int>(GamemodeType::Sandbox));
    // With a keyboard, the character reads its keys through the player's bindings.
    if (auto* character = dynamic_cast<Mobile*>(hub))
        character->Platform = UsesTouchControls ? PlatformInput::Mobile : PlatformInput::PC;
    const bool wasCaptured = Input::IsPointerCaptured();
    const bool playing = hub && WantsPointer();
    Input::SetPointerCaptured(playing && !CurrentMenu::instance->MouseLocked);
    // A click that lands just as the pointer is captured was meant for a widget.
    if (hub) FeedMouseButtons(*hub, wasCaptured && Input::IsPointerCaptured(), playing);
    FeedLook(Input::IsPointerCaptured() ? hub : nullptr);
    if (hub) FeedWalk(*hub, InGameView());
}

bool DesktopControls::WantsPointer() const {
    const bool voting = MapChanger::instance && MapChanger::instance->MapChangeInProgress;
    const bool freedByKey = Input::IsHeld(KeyCode::LeftAlt) || Input::IsHeld(KeyCode::RightAlt);
    return !UsesTouchControls && HasFocus && InGameView() && !voting && !freedByKey && !FreesPointer::IsAnyActive();
}

void DesktopControls::FeedWalk(InputHub& hub, bool playing) {
    const Vec2 walk = playing ? Vec2(Input::Axis("Horizontal"), Input::Axis("Vertical")) : Vec2();
    // Silent at rest, so that the on-screen joystick works too.
    const bool wasWalking = std::exchange(walking, walk != Vec2());
    if (!walking && !wasWalking) return;
    if (auto* character = dynamic_cast<Mobile*>(&hub)) character->SetMove(walk);
    if (auto* spectator = dynamic_cast<SpectratorInput*>(&hub)) spectator->SetWalkVector(walk);
}

void DesktopControls::FeedLook(const InputHub* hub) {
    const bool down = std::ranges::any_of(Input::Touches(), [](const Touch& touch) {
        return touch.Finger == LookFinger && touch.Phase != TouchPhase::Ended;
    });
    if (hub && down && hub->CurrentTouch == LookFinger) {
        if (Input::PointerDelta() == Vec2()) return;
        finger += Input::PointerDelta() * DegreesPerPixel / hub->DegreesPerPixel();
        return Finger(Kind::TouchMove, finger);
    }
    // A hub takes a finger only as it comes down, so each new one gets a fresh touch.
    if (down) Finger(Kind::TouchEnd, finger);
    if (!hub) return;
    finger = Vec2(Screen::Size()) * Vec2(0.75f, 0.5f);
    Finger(Kind::TouchBegin, finger);
}

void DesktopControls::FeedMouseButtons(InputHub& hub, bool captured, bool playing) {
    auto* character = dynamic_cast<Mobile*>(&hub);
    if (!character) return;
    for (const KeyCode button : {KeyCode::Mouse0, KeyCode::Mouse1}) {
        bool& held = buttonHeld[button == KeyCode::Mouse1];
        if (captured && Input::WasPressed(button)) {
            held = true;
            character->SetKeyDown(KeyName(button));
            character->SetKey(KeyName(button));
        } else if (held && !(playing && Input::IsHeld(button))) {
            held = false;
            character->SetKeyUp(KeyName(button));
        }
    }
}

} // namespace app
