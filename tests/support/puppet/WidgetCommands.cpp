#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"
#include "support/puppet/Command.h"

using namespace puppet;
using Kind = InputEvent::Kind;

namespace {

/// The centre of the first selected widget that a click would reach.
Vec2 Aim(const Command& command) {
    if (Input::IsPointerCaptured()) throw std::runtime_error("the pointer is captured");
    std::string obstacle = "there is no such active object";
    for (const Ref<Component>& candidate : Select(command)) {
        const WidgetAim aim = Widgets::AimAt(candidate->Object());
        if (aim.Reaches) return aim.Point;
        obstacle = fmt::format("a click on {} would hit {}", candidate->Object().Path(),
                               aim.Hit ? aim.Hit->Path() : "nothing that takes it");
    }
    throw std::runtime_error(obstacle);
}

} // namespace

PUPPET_COMMAND(click) {
    Vec2 point;
    const std::function<void()> aim = [&] { point = Aim(command); };
    co_await Retry(command, aim);
    Input::Post({.What = Kind::PointerMove, .Position = point});
    for (const Kind kind : {Kind::KeyDown, Kind::KeyUp}) Input::Post({kind, KeyCode::Mouse0, point});
    // One frame for the widget to see it, and one for whatever it hands on.
    co_await NextFrame();
    co_await NextFrame();
}

PUPPET_COMMAND(spot) {
    Vec2 point;
    const std::function<void()> aim = [&] { point = Aim(command); };
    co_await Retry(command, aim);
    command.Result = Json::Array{point.x, point.y};
}

PUPPET_COMMAND(texts) {
    Json::Array texts;
    for (const VisibleText& text : Widgets::VisibleTexts())
        if (text.Overflows || !command.Get<bool>("overflowing"))
            texts.push_back(Json().Set("path", text.Path).Set("text", text.Words).Set("overflows", text.Overflows));
    command.Result = texts;
    co_return;
}
