#pragma once

#include "game/Game.h"

namespace game {

/// Leaves the match for the main menu, which then shows the kicked notice.
void LeaveAsKicked();

/// The idle watchdog: sends a player who has long been idle while dead, with others in the room, back to the menu.
class PlayerActiveController : public Component {
public:
    static void Describe(TypeInfo<PlayerActiveController>& type);

    static inline Ref<PlayerActiveController> instance;

    void UpdateMouseTime() { LastMouseMoveTime = Time::Now(); }
    void UpdatePlayerMoveTime() { LastPlayerMoveTime = Time::Now(); }

    // Seconds since each kind of input.
    double NewTouchTime() const { return Time::Now() - LastNewTouchTime; }
    double MouseMoveTime() const { return Time::Now() - LastMouseMoveTime; }
    double PlayerMoveTime() const { return Time::Now() - LastPlayerMoveTime; }

    /// Every kind of input must have been silent this long, and one of them twice as long.
    float TimeForKick = 240;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void SceneChanged();
    void NoUpdate();
    bool HasIdledTooLong() const;

    double LastNewTouchTime = 0;
    double LastMouseMoveTime = 0;
    double LastPlayerMoveTime = 0;
};

} // namespace game
