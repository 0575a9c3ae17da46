/*
 * Draws labels over world positions in two steps that run at different rates. Derived classes
 * replace LastPositions, on a timer or when told to, and ScreenMarkers projects those marks in
 * each late update and calls Write for the text. Labels and marks are paired by index alone, so a
 * mark has no lasting label of its own.
 */
#include "game/modes/mafia/screens/ScreenMarkers.h"

#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/character/PersonController.h"
#include "game/framework/GameHelper.h"
#include "game/framework/MonoExtensions.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/weapons/tools/BombController.h"

namespace game {

namespace {

constexpr float SweepSeconds = 20;

} // namespace

REGISTER_COMPONENT(ScreenMarkers, Component);
REGISTER_COMPONENT(UIRadar, ScreenMarkers);
REGISTER_COMPONENT(UI_BombOnMap, ScreenMarkers);
REGISTER_COMPONENT(UI_DNA_Radar, ScreenMarkers);

void ScreenMarkers::Describe(TypeInfo<ScreenMarkers>& type) {
    type.Field("ReadyRadar", &ScreenMarkers::ReadyRadar)
        .Field("Parent", &ScreenMarkers::Parent)
        .Field("Person", &ScreenMarkers::Person);
}

void ScreenMarkers::AddLabel() {
    const Ref<SceneObject> label = Instantiate(*ReadyRadar, {.Parent = Parent});
    label->SetActive(true);
    Radars.push_back({label->GetInChildren<Text>(), label, label->Get<Rect>()});
}

// The pool grows to the largest number of marks seen and does not shrink; when 5 labels meet 3
// marks, labels 3 and 4 are hidden and kept for later.
void ScreenMarkers::OnLateUpdate() {
    while (Radars.size() < LastPositions.size()) AddLabel();
    for (std::size_t i = LastPositions.size(); i < Radars.size(); ++i) Radars[i].All->SetActive(false);
    for (std::size_t i = 0; i < LastPositions.size(); ++i) {
        const Mark& mark = LastPositions[i];
        const RadarUIReady& label = Radars[i];
        const Vec3 onScreen = Person->Camera->WorldToScreen(mark.Position);
        // A point behind the camera can still project to a place on the screen, so only a positive
        // depth is shown.
        const bool shown = IsFinite(onScreen) && onScreen.z > 0;
        label.All->SetActive(shown);
        if (!shown) continue;
        // The projection is in pixels and the offset in canvas units: at a scale of 2, pixel 800
        // becomes 400.
        label.Rect->Offset = Vec2(onScreen) / Canvas::ScreenScale();
        if (mark.Team) label.txt->Color = *mark.Team;
        Write(*label.txt, mark);
    }
}

void UIRadar::Describe(TypeInfo<UIRadar>& type) {
    type.Field("myPlayer", &UIRadar::myPlayer).Action("DoUpdate", &UIRadar::DoUpdate);
}

void UIRadar::OnStart() {
    InvokeEvery("DoUpdate", 0, SweepSeconds);
}

void UIRadar::DoUpdate() {
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    const Color neutral = Virtual::v->GameModeBase()->Teams.at(0).color;
    LastPositions.clear();
    for (const Ref<PlayerOnServer_Main>& other : MainModeLoad::instance->PlayersOnServer) {
        if (!other || other == me || !other->SpawnedPlayer()) continue;
        LastPositions.push_back({other->SpawnedPlayer()->GetTransform().Position(),
                                 GameHelper::GetSafeRoleColor(me->Role(), other->Role(), neutral)});
    }
}

// The mark stays where the sweep found the player, but the distance is taken anew in each frame,
// so it changes as myPlayer moves.
void UIRadar::Write(Text& label, const Mark& mark) const {
    label.SetText(std::to_string(RoundToInt(glm::distance(mark.Position, myPlayer->Position()))));
}

void UI_BombOnMap::Describe(TypeInfo<UI_BombOnMap>& type) {
    type.Action("DoUpdate", &UI_BombOnMap::DoUpdate);
}

void UI_BombOnMap::DoUpdate() {
    LastPositions.clear();
    // The timer is copied, so the time on a label moves on only when DoUpdate runs again.
    for (const Ref<BombController>& bomb : BombController::BombOnMap)
        if (bomb) LastPositions.push_back({.Position = bomb->position, .Time = bomb->Timer});
}

void UI_BombOnMap::Write(Text& label, const Mark& mark) const {
    label.SetText(MonoExtensions::getTime(mark.Time));
}

} // namespace game
