#pragma once

#include "engine/physics/ContactListener.h"
#include "game/Game.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class Sound;
}

namespace game {

/// Base of the workers that run a minigame's hazards. Each hook runs on every client.
class MinigamesBaseScript : public Component {
public:
    /// Each frame while its minigame is on.
    virtual void DoUpdate() {}
    /// When the next round starts.
    virtual void ResetToDefault() {}
    /// When its minigame starts.
    virtual void Activate() {}
};

/// A trigger that starts a minigame for everyone when the local character walks in.
class MinigamesPortal : public Component, public ContactListener {
public:
    static void Describe(TypeInfo<MinigamesPortal>& type);

    void Prepare(std::int16_t id) { MinigameID = id; }

    /// Where the players arrive.
    std::vector<Ref<Transform>> TeleportHere;
    /// Heard by everyone when the minigame starts.
    Asset<Sound> Clip;
    std::int16_t MinigameID = 0;

private:
    void OnTriggerEnter(Collider& other) override;
};

/// One minigame.
struct MinigamesPack {
    static void Describe(TypeInfo<MinigamesPack>& type);

    Ref<MinigamesPortal> Portal;
    std::vector<Ref<MinigamesBaseScript>> Workers;
};

/// Starts, runs and resets the minigames of a map.
class MinigamesMainSystem : public Component {
public:
    static void Describe(TypeInfo<MinigamesMainSystem>& type);

    static inline Ref<MinigamesMainSystem> instance;
    static constexpr std::int16_t NoMinigame = -1;

    /// Starts that minigame on every client.
    void StartMinigame(std::int16_t index);
    /// Acts on the master client only.
    void ResetMinigames();

    std::vector<MinigamesPack> MinigameList;
    Ref<VelmoraSyncView> RView;
    bool MinigameActive = false;
    std::int16_t ActiveMinigame = NoMinigame;
    /// The reset is tied to the start of a round.
    bool MinigameReady = false;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void startMinigame(std::int16_t index);
    void resetMinigames(std::int16_t index);
    bool IsMinigame(int index) const { return index >= 0 && index < std::ssize(MinigameList); }
    void TellWorkers(int index, void (MinigamesBaseScript::*hook)());
};

} // namespace game
