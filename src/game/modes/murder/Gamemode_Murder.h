#pragma once

#include "game/match/Gamemode_Main.h"

namespace game {

/// A clue on the map.
struct ClueContainer {
    Ref<SceneObject> go;
    Ref<Transform> SpawnPoint;
    std::uint64_t ViewID = 0;
};

/// One armed murderer against bystanders, who collect clues for a gun. The master client keeps the clues.
class Gamemode_Murder : public Gamemode_Main {
public:
    static void Describe(TypeInfo<Gamemode_Murder>& type);
    static constexpr int CluesOnMap = 5;

    /// Replaces the last round's clues.
    void GenerateClues();
    /// Adds one, on another point than `avoid` when any is free.
    void GenerateOneClue(Ref<Transform> avoid);
    /// Asks the master client to move the clue with that view somewhere else.
    void RemoveThisClue(std::uint64_t viewID);

    /// The prefabs that a clue may be.
    std::vector<std::string> ClueResources;
    /// The map's objects tagged "Clue".
    std::vector<Ref<Transform>> ClueSpawnPoints;
    std::vector<ClueContainer> RoundClues;

private:
    void StartMe() override;
    void InvokeOnStartingNewRound() override;
    void GenerateStartRoundAllPlayersTeam() override;
    void removeThisClue(std::uint64_t viewID);
    /// A point without a clue, other than `avoid`; empty when there is none.
    Ref<Transform> DrawFreePoint(Ref<Transform> avoid) const;
    void SpawnClue(Ref<Transform> point, Quat rotation);
};

} // namespace game
