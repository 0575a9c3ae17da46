#pragma once

#include "game/Game.h"

namespace game {

/// One local pose.
struct TransformContainer {
    static void Fields(auto& wire, auto& self) { wire(self.position, self.rotation); }

    Vec3 position;
    Quat rotation;
};

struct MouseLockDataContainer {
    static void Fields(auto& wire, auto& self) { wire(self.VSynced, self.Mouse); }

    float VSynced = 0;
    Vec2 Mouse;
};

struct PlayerControllerDataContainer {
    static void Fields(auto& wire, auto& self) { wire(self.SpeedX, self.SpeedY); }

    float SpeedX = 0;
    float SpeedY = 0;
};

/// The look and walk input that animate a remote character.
struct AdditiveDataContainer {
    static void Fields(auto& wire, auto& self) { wire(self.MouseLockData, self.PlayerControllerData); }

    MouseLockDataContainer MouseLockData;
    PlayerControllerDataContainer PlayerControllerData;
};

/// Lets remote calls carry the game's own records, from its creation on.
class NetworkValueTypes : public Component {
    void OnCreate() override;
};

} // namespace game
