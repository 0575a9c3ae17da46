#pragma once

#include "core/Math.h"
#include "core/Ref.h"

namespace engine {
class World;
}

namespace game {
class InputHub;
}

namespace app {

/// Stands in for the fingers: turns the keyboard and the captured mouse into what the on-screen controls would report.
class DesktopControls : public core::Tracked {
public:
    /// How far the view turns for each pixel of mouse movement, before the player's sensitivity.
    static constexpr float DegreesPerPixel = 0.12f;

    /// With `touch` the on-screen controls show, and the pointer is never captured.
    DesktopControls(engine::World& world, bool touch);

    /// Whether the window has the keyboard.
    bool HasFocus = true;

private:
    void Update();
    /// In play with nothing over the view; the look lock frees the pointer even so.
    bool WantsPointer() const;
    void FeedWalk(game::InputHub& hub, bool playing);
    void FeedLook(const game::InputHub* hub);
    /// A press counts only while captured; a held button goes on under the look lock, so a flame keeps burning.
    void FeedMouseButtons(game::InputHub& hub, bool captured, bool playing);

    bool walking = false;
    bool buttonHeld[2] = {};
    /// Where the stand-in finger is.
    core::Vec2 finger;
};

} // namespace app
