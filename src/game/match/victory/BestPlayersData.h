#pragma once

#include "game/framework/TranslatedText.h"
#include "game/framework/Virtual.h"

namespace game {

/// One player's tally in a category.
struct PretendentsInBest {
    std::uint64_t PlayerID = 0;
    int Value = 0;
};

/// One category of the best-player rows. It starts each round empty.
class BestBase : public Component {
public:
    static void Describe(TypeInfo<BestBase>& type);

    void AddToPretendent(std::uint64_t playerID, int amount);
    void ClearData() { PlayersInPretending.clear(); }

    TranslatedText VictoryText;
    std::string BestCode;
    std::vector<PretendentsInBest> PlayersInPretending;

private:
    void OnStart() override;
};

/// The categories of the best-player rows.
class BestPlayersData : public Component {
public:
    static void Describe(TypeInfo<BestPlayersData>& type);

    /// Where the local player's tallies are reported. None is passed on.
    void AddMyPretendent(std::string_view /*code*/, int /*amount*/) {}
    /// On the master client, withdraws the tallies kept for late joiners.
    void ClearData();

    std::vector<Ref<BestBase>> BestList;

private:
    void OnCreate() override;
    void OnStart() override;
    void SyncPlayerBest(std::uint64_t playerID, int category, int amount);
};

/// A character's reporter for one category. It reports nothing.
class PlayerBestPretendentBase : public Component {
public:
    static void Describe(TypeInfo<PlayerBestPretendentBase>& type);

    void AddBase(int /*amount*/) {}

    std::string BestValue;
};

} // namespace game
