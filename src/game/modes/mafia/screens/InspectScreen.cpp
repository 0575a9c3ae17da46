/*
 * Runs a screen that opens on a clicked object and closes when that object goes. A click within
 * Reach arrives at Hited, which picks the target and calls SetMenuActive. While the screen is
 * open, OnUpdate asks Follow whether to keep the mouse locked or to close.
 */
#include "game/modes/mafia/screens/InspectScreen.h"

#include "engine/ui/Text.h"
#include "game/character/PhysicsCaster.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/match/CurrentMenu.h"
#include "game/weapons/tools/BombController.h"

namespace game {

namespace {

constexpr double ReopenDelay = 0.2;

} // namespace

REGISTER_COMPONENT(InspectScreen, Component);
REGISTER_COMPONENT(UI_BombUnplant, InspectScreen);

void InspectScreen::Describe(TypeInfo<InspectScreen>& type) {
    type.Field("All", &InspectScreen::All)
        .Field("Caster", &InspectScreen::Caster)
        .State("MenuActive", &InspectScreen::MenuActive)
        .Action("SetMenuActive", &InspectScreen::SetMenuActive);
}

void InspectScreen::OnStart() {
    auto& clicked =
        Virtual::Platform == GamePlatform::PC ? Caster->OnCameraClickHited : Caster->OnCameraMouseClickHited;
    clicked.Add(this, [this](const Hit& hit, const Ref<Transform>&) {
        // A screen closed at 10.0 ignores clicks up to 10.2; closedAt starts at -1, so the first
        // click is not held back.
        if (hit.Distance < Reach && Time::Now() > closedAt + ReopenDelay) Hited(hit.Object());
    });
}

void InspectScreen::SetMenuActive(bool open) {
    if (open != MenuActive) CurrentMenu::instance->UnlockMouse();
    if (!open) closedAt = Time::Now();
    MenuActive = open;
    OnUpdate();
    // OnUpdate may already have closed the screen again through Follow, so this reads MenuActive
    // and not the argument.
    All->SetActive(MenuActive);
}

void InspectScreen::OnUpdate() {
    if (!MenuActive) return;
    if (Follow())
        CurrentMenu::instance->LockMouse(1);
    else
        SetMenuActive(false);
}

void UI_BombUnplant::Describe(TypeInfo<UI_BombUnplant>& type) {
    type.Field("BombTimer", &UI_BombUnplant::BombTimer).Action("CutWire", &UI_BombUnplant::CutWire);
}

void UI_BombUnplant::Hited(const SceneObject& target) {
    if (target.Tag() != "Bomb") return;
    CurrentBomb = target.Get<BombController>();
    // A tagged object without a BombController gives an empty reference, which closes the screen
    // instead of opening it.
    SetMenuActive(static_cast<bool>(CurrentBomb));
}

bool UI_BombUnplant::Follow() {
    if (CurrentBomb) {
        BombTimer->SetText(MonoExtensions::getTime(CurrentBomb->Timer));
        return true;
    }
    // The look stays still for a moment after the bomb has gone.
    SetMenuActive(false);
    // After the close above, the caller's second close finds nothing to change, so it skips
    // UnlockMouse and this lock holds.
    CurrentMenu::instance->LockMouse(1);
    return false;
}

void UI_BombUnplant::CutWire(int wire) {
    if (MenuActive && CurrentBomb) CurrentBomb->CheckUnPlant(wire);
    SetMenuActive(false);
}

} // namespace game
