/*
 * Runs the view of a player who is out of play. The local player's death and spawn lead to
 * SetState, which switches the rig and the two object lists. Each update compares the number of
 * watchable players and the mode with the values last seen; a difference leads to OnNewID or
 * OnCameraPersonChanged, on which the views in SpectratorViews switch themselves and move the
 * camera. ID is an index into the filtered list that Players returns, so it has a meaning only
 * against that list and is put back to 0 when the list becomes too short for it.
 */
#include "game/character/spectator/SpectratorCamera.h"

#include "core/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "game/character/PlayerHealth.h"
#include "game/character/spectator/SpectratorInput.h"
#include "game/character/spectator/SpectratorViews.h"
#include "game/framework/Virtual.h"
#include "game/match/CurrentMenu.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/vote/MapChanger.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(SpectratorCamera, CustomBehaviour);

namespace {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) object->SetActive(active);
}

Person NextView(Person view) {
    return view == Person::FreeFly       ? Person::FirstPerson
           : view == Person::FirstPerson ? Person::ThirdPerson
                                         : Person::FreeFly;
}

} // namespace

void SpectratorCamera::Describe(TypeInfo<SpectratorCamera>& type) {
    type.Field("MyObject", &SpectratorCamera::MyObject)
        .Field("tr", &SpectratorCamera::tr)
        .Field("input", &SpectratorCamera::input)
        .Field("FreeFly", &SpectratorCamera::FreeFly)
        .Field("DisableOnFreeFly", &SpectratorCamera::DisableOnFreeFly)
        .Field("EnableOnFreeFly", &SpectratorCamera::EnableOnFreeFly)
        .Field("OnlyOnSpectrate", &SpectratorCamera::OnlyOnSpectrate)
        .Field("OnlyInGame", &SpectratorCamera::OnlyInGame)
        .Field("SpectratePlayer", &SpectratorCamera::SpectratePlayer)
        .Field("SpectratorVoiceChat", &SpectratorCamera::SpectratorVoiceChat)
        .Field("SpectrateEnabled", &SpectratorCamera::SpectrateEnabled)
        .State("CurrentCameraState", &SpectratorCamera::CurrentCameraState)
        .State("CurrentPerson", &SpectratorCamera::CurrentPerson)
        .State("ID", &SpectratorCamera::ID)
        .Action("OpenMenu", &SpectratorCamera::OpenMenu)
        .Action("OpenPlayerlist", &SpectratorCamera::OpenPlayerlist)
        .Action("ShowSpectratorCamera", &SpectratorCamera::ShowSpectratorCamera)
        .Action("HideSpectratorCamera", &SpectratorCamera::HideSpectratorCamera);
}

namespace {

bool IsWatchable(const Ref<WeaponController>& player) {
    return player && !player->RView->IsMine();
}

} // namespace

std::vector<Ref<WeaponController>> SpectratorCamera::Players() {
    // A copy, so that the filtering leaves the shared list as it is. Leaving out the local player
    // shifts the indices: if that player is first of three, ID 0 is the second entry of the shared
    // list.
    std::vector<Ref<WeaponController>> players = Virtual::v->GlobalInGameEvents().WeaponControllers;
    std::erase_if(players, [](const auto& player) { return !IsWatchable(player); });
    return players;
}

int SpectratorCamera::PlayerCount() {
    return static_cast<int>(std::ranges::count_if(Virtual::v->GlobalInGameEvents().WeaponControllers, IsWatchable));
}

Ref<WeaponController> SpectratorCamera::Watched() const {
    const auto players = Players();
    // ID can be out of date between a player's leaving and the next update, so an index outside
    // the list gives null and callers must test for it.
    return ID >= 0 && ID < std::ssize(players) ? players[ID] : nullptr;
}

void SpectratorCamera::AwakeMe() {
    instance = this;
    ShowModeObjects();
    GlobalInGame& events = Virtual::v->GlobalInGameEvents();
    events.OnMyPlayerSpawned.Add(this, &SpectratorCamera::HideSpectratorCamera);
    events.OnMyPlayerDie.Add(this, &SpectratorCamera::ShowSpectratorCamera);
}

void SpectratorCamera::StartMe() {
    MoveToDefaultPoint();
    if (SpectrateEnabled) Virtual::Instantiate(SpectratorVoiceChat, {}, {});
}

void SpectratorCamera::MoveToDefaultPoint() {
    const auto points = Scenes::FindTagged("CameraDefaultPoint");
    if (points.empty()) return;
    const Transform& point = points[Random::Index(points.size())]->GetTransform();
    tr->SetPosition(point.Position());
    tr->SetRotation(point.Rotation());
    // Free flight writes the camera's rotation from these angles in each frame. Without this line
    // the view would turn back to where it looked before the move.
    FreeFly->mouseAbsolute = {point.Euler().y, -AngleDifference(0, point.Euler().x)};
}

void SpectratorCamera::HideSpectratorCamera() {
    Log::Debug("SpectratorCamera disable Player spawned");
    // With spectating off, only the rig is switched; the mode, the state and the object lists stay
    // untouched.
    if (!SpectrateEnabled) return MyObject->SetActive(false);
    // Both get the same value, so UpdateMe sees no change of mode and does not announce it a
    // second time.
    LastPerson = CurrentPerson = Person::FreeFly;
    Guarded("leaving the spectator's view", [&] { AnnouncePerson(); });
    SetState(CameraState::Game);
}

void SpectratorCamera::ShowSpectratorCamera() {
    Log::Debug("SpectratorCamera enable Player dead");
    SetState(CameraState::Spectrate);
    MoveToDefaultPoint();
    CurrentMenu::instance->OpenGame();
}

void SpectratorCamera::MapChangeCalledOff(bool playerAlive) {
    // Must come before SetState, which keeps the OnlyOnSpectrate objects hidden while this flag is
    // set. Setting the current state again then brings them back for a player who is still
    // spectating.
    ReadyToMapChange = false;
    if (playerAlive) return HideSpectratorCamera();
    SetState(CurrentCameraState);
}

void SpectratorCamera::SetState(CameraState state) {
    CurrentCameraState = state;
    const bool spectating = state == CameraState::Spectrate;
    MyObject->SetActive(spectating);
    SetAllActive(OnlyOnSpectrate, spectating && !ReadyToMapChange);
    SetAllActive(OnlyInGame, !spectating);
}

void SpectratorCamera::UpdateMe() {
    const int count = PlayerCount();
    // The exchange stores the new count before InvokeNewID runs, and InvokeNewID checks ID against
    // that stored count.
    if (std::exchange(LastWeaponsCount, count) != count) InvokeNewID();
    // The flag makes this happen once for a map change; it stays set until MapChangeCalledOff
    // clears it.
    if (!ReadyToMapChange && MapChanger::instance && MapChanger::instance->MapChangeInProgress) {
        SetAllActive(OnlyOnSpectrate, false);
        ReadyToMapChange = true;
    }

    if (count > 0 && SpectrateEnabled && input->GetKeyDown(KeyCode::V)) CurrentPerson = NextView(CurrentPerson);
    // Also catches the fall back to free flight that InvokeNewID may have made above. LastPerson
    // starts as ThirdPerson and CurrentPerson as FreeFly, so by default the first update announces
    // the mode.
    if (std::exchange(LastPerson, CurrentPerson) != CurrentPerson) AnnouncePerson();

    // Each test counts as 0 or 1: E gives 1, Q gives -1, and both together cancel out.
    const int step = input->GetKeyDown(KeyCode::E) - input->GetKeyDown(KeyCode::Q);
    if (step == 0 || count == 0) return;
    // Adding count keeps the remainder from going negative. With three players, Q at ID 0 gives (0
    // - 1 + 3) % 3 = 2, and E at ID 2 gives 6 % 3 = 0.
    ID = (ID + step + count) % count;
    InvokeNewID();
}

void SpectratorCamera::AnnouncePerson() {
    ShowModeObjects();
    UpdatePlayerName();
    OnCameraPersonChanged.Raise(CurrentPerson);
}

void SpectratorCamera::ShowModeObjects() {
    DisableOnFreeFly->SetActive(CurrentPerson != Person::FreeFly);
    EnableOnFreeFly->SetActive(CurrentPerson == Person::FreeFly);
}

void SpectratorCamera::InvokeNewID() {
    // With ID 2 and three players, the loss of one leaves a count of 2, so the view starts over at
    // the first player.
    if (ID >= LastWeaponsCount) {
        Log::Debug("InvokeNewID Reset to zero");
        ID = 0;
    }
    if (LastWeaponsCount == 0) {
        Log::Debug("InvokeNewID Reset to off spectate");
        // Only the mode is set here; UpdateMe announces it later in the same update.
        CurrentPerson = Person::FreeFly;
    }
    // In free flight ID may still have moved, but the views hear of it only when the player goes
    // back to watching.
    if (!SpectrateEnabled || CurrentPerson == Person::FreeFly) return;
    UpdatePlayerName();
    OnNewID.Raise(ID);
}

void SpectratorCamera::UpdatePlayerName() {
    if (CurrentPerson != Person::FreeFly && ID >= std::ssize(Players())) {
        Log::Debug("UpdatePlayerName Reset to zero");
        ID = 0;
    }
    const auto watched = CurrentPerson == Person::FreeFly ? nullptr : Watched();
    const auto record = watched ? watched->Get<PlayerHealth>()->MyPlayer() : nullptr;
    // The name is text from another player, so it is escaped before it is shown. Free flight, or a
    // character without a record, clears the label.
    SpectratePlayer->SetText(record ? Text::Escape(record->Name()) : "");
}

void SpectratorCamera::OpenMenu() {
    CurrentMenu::instance->OpenMenu();
}

void SpectratorCamera::OpenPlayerlist() {
    CurrentMenu::instance->OpenPlayerlist();
}

} // namespace game
