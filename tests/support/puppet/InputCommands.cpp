#include "engine/input/Input.h"
#include "support/puppet/Command.h"

using namespace puppet;
using Kind = InputEvent::Kind;

PUPPET_COMMAND(key) {
    const auto key = command.Get<KeyCode>("key");
    const std::optional<bool> down = command.Get<std::optional<bool>>("down");
    if (down != false) {
        Input::Post({Kind::KeyDown, key, Input::PointerPosition()});
        co_await RealSeconds(command.Get("seconds", 0.0f));
        // One frame for the game to see it, and one for whatever it hands on.
        co_await NextFrame();
    }
    if (down != true) {
        Input::Post({Kind::KeyUp, key, Input::PointerPosition()});
        co_await NextFrame();
        co_await NextFrame();
    }
}

PUPPET_COMMAND(type) {
    Input::Post({.What = Kind::Text, .Text = command.Get<std::string>("text")});
    co_await NextFrame();
}

PUPPET_COMMAND(mouse) {
    const Vec2 from = Input::PointerPosition();
    const Vec2 to = command.Get("to", from + command.Get<Vec2>("by"));
    Input::Post({.What = Kind::PointerMove, .Position = to, .Delta = to - from});
    if (const float notches = command.Get<float>("wheel")) Input::Post({.What = Kind::Wheel, .Delta = {0, notches}});
    co_await NextFrame();
}

PUPPET_COMMAND(touch) {
    enum class Phase { begin, move, end };
    constexpr Kind kinds[] = {Kind::TouchBegin, Kind::TouchMove, Kind::TouchEnd};
    Input::Post({.What = kinds[static_cast<int>(command.Get<Phase>("phase"))],
                 .Position = command.Get<Vec2>("at"),
                 .Finger = command.Get<int>("finger")});
    co_await NextFrame();
}
