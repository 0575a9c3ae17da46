/*
 * StartMe gathers the points tagged Clue, and on the master each new round clears the old clues
 * and lays new ones there. RoundClues links each clue to its point and view ID. A removal request
 * goes to the master, which destroys that clue and spawns another, at a different point where
 * possible.
 */
#include "game/modes/murder/Gamemode_Murder.h"

#include "core/Random.h"
#include "engine/scene/Scenes.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/profile/SaveController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int RandomDraws = 4;

/// Every orientation is equally likely.
Quat RandomRotation() {
    // The sine is drawn evenly, not the angle, because equal bands of height on a sphere have
    // equal area. Half of the draws have a sine between -0.5 and 0.5, and so a pitch within 30
    // degrees of level. An evenly drawn angle would crowd the poles.
    const float pitch = Degrees(std::asin(Random::Float(-1, 1)));
    return FromEuler({pitch, Random::Float(0, 360), Random::Float(0, 360)});
}

} // namespace

REGISTER_COMPONENT(Gamemode_Murder, Gamemode_Main);

void Gamemode_Murder::Describe(TypeInfo<Gamemode_Murder>& type) {
    type.Field("ClueResources", &Gamemode_Murder::ClueResources)
        .Remote("removeThisClue", &Gamemode_Murder::removeThisClue);
}

void Gamemode_Murder::StartMe() {
    // Gathered before the base starts, so the points are there for any round it begins.
    for (const Ref<SceneObject>& point : Scenes::FindTagged("Clue"))
        ClueSpawnPoints.emplace_back(point->GetTransform());
    Gamemode_Main::StartMe();
}

void Gamemode_Murder::InvokeOnStartingNewRound() {
    Log::Error("New ROUND");
    GenerateClues();
    Virtual::Save()->SaveAll();
    Gamemode_Main::InvokeOnStartingNewRound();
}

void Gamemode_Murder::GenerateStartRoundAllPlayersTeam() {
    if (SpawnType == GamemodeSpawnType::OnRoundStarts)
        for (const auto& record : Records()) record->DestroyPlayer();
    Gamemode_Main::GenerateStartRoundAllPlayersTeam();
}

void Gamemode_Murder::GenerateClues() {
    if (!Virtual::isServer()) return;
    Log::Error("New GenerateClues");
    // The list is emptied first, so every point counts as free for the new clues.
    for (const ClueContainer& clue : std::exchange(RoundClues, {}))
        if (clue.go) Virtual::Destroy(clue.go);
    // When the points run out, fewer clues are laid: with 3 points and 5 wanted, 3 appear.
    for (int i = 0; i < CluesOnMap; ++i)
        if (const Ref<Transform> point = DrawFreePoint({})) SpawnClue(point, RandomRotation());
}

void Gamemode_Murder::GenerateOneClue(Ref<Transform> avoid) {
    const Ref<Transform> free = DrawFreePoint(avoid);
    // The old point is used again only when no other is free, as on a map with a single point.
    if (const Ref<Transform> point = free ? free : avoid) SpawnClue(point, point->Rotation());
}

Ref<Transform> Gamemode_Murder::DrawFreePoint(Ref<Transform> avoid) const {
    if (ClueSpawnPoints.empty()) return {};
    // An entry whose object is gone no longer holds its point.
    const auto isFree = [&](const Ref<Transform>& point) {
        return point != avoid && std::ranges::none_of(RoundClues, [&](const ClueContainer& clue) {
                   return clue.go && clue.SpawnPoint == point;
               });
    };
    // A few random draws usually find a free point. With half of them taken, all four draws miss
    // once in 16 times, and the scan below then takes the first free one in list order.
    for (int draw = 0; draw < RandomDraws; ++draw)
        if (const auto point = ClueSpawnPoints[Random::Index(ClueSpawnPoints.size())]; isFree(point)) return point;
    const auto first = std::ranges::find_if(ClueSpawnPoints, isFree);
    return first == ClueSpawnPoints.end() ? nullptr : *first;
}

void Gamemode_Murder::SpawnClue(Ref<Transform> point, Quat rotation) {
    const std::string& resource = ClueResources.at(Random::Index(ClueResources.size()));
    // A failed spawn is not recorded, so its point stays free.
    if (const Ref<SceneObject> clue = Virtual::Instantiate(resource, point->Position(), rotation))
        RoundClues.push_back({clue, point, clue->Get<VelmoraSyncView>()->ViewID()});
}

void Gamemode_Murder::RemoveThisClue(std::uint64_t viewID) {
    // Only the master fills RoundClues, so only it can look the clue up.
    Send("removeThisClue", RpcTarget::MasterClient, viewID);
}

void Gamemode_Murder::removeThisClue(std::uint64_t viewID) {
    // A second request for the same clue finds no entry, so a clue is replaced once.
    const auto found = std::ranges::find(RoundClues, viewID, &ClueContainer::ViewID);
    // A clue that went with the round's end is not replaced.
    if (found == RoundClues.end() || !found->go) return;
    // Copied because `erase` invalidates the iterator, while the object and its point are still
    // needed.
    const ClueContainer clue = *found;
    RoundClues.erase(found);
    Virtual::Destroy(clue.go);
    GenerateOneClue(clue.SpawnPoint);
}

} // namespace game
