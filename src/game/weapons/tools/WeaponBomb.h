#pragma once

#include "engine/physics/Physics.h"
#include "game/weapons/held/HandTool.h"

namespace engine {
class Text;
}

namespace game {

/// The fuse time, in seconds, that the player has chosen. It outlasts weapon switches.
class WeaponBombTimeHandler : public Component {
public:
    static void Describe(TypeInfo<WeaponBombTimeHandler>& type);

    /// One step up for 1, and down for -1.
    void DoDirectionJump(int dir) { CurrentTime = Clamp(CurrentTime + dir * TimeJump, MinTime, MaxTime); }

    int TimeJump = 15;
    int MinTime = 30;
    int MaxTime = 300;
    int CurrentTime = 60;
};

/// Shows that time.
class DrawSelectBombTime : public Component {
public:
    static void Describe(TypeInfo<DrawSelectBombTime>& type);

    Ref<Text> Timer;
    Ref<WeaponBombTimeHandler> timeHandler;

private:
    void OnCreate() override { OnUpdate(); }
    void OnUpdate() override;
};

/// Plants a time bomb on a surface within reach; the slot's reserve counts the bombs.
class WeaponBomb : public ExpendableTool {
public:
    static void Describe(TypeInfo<WeaponBomb>& type);

    /// The prefab that is planted.
    std::string ReadyBomb;
    LayerMask Mask;

private:
    bool CanUse() override;
    std::optional<Hit> SurfaceInReach() const;
    void SpawnGrenade() override;
};

} // namespace game
