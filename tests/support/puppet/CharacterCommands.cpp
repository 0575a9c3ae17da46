#include "app/DesktopControls.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/character/Damager.h"
#include "support/puppet/Command.h"

using namespace puppet;

namespace {

constexpr float Tolerance = 0.1f;
constexpr int MostMoves = 40;
/// Long enough for the look smoothing to play out.
constexpr int SettleFrames = 6;

/// The yaw and pitch that the view still has to turn by.
Vec2 Remaining(const Command& command) {
    const Transform& view = Camera::Main()->GetTransform();
    const Vec3 target =
        command.Arguments.Find("at") ? command.Get<Vec3>("at") : Select(command).at(0)->GetTransform().Position();
    const Vec3 wanted = ToEuler(Facing(target - view.Position()));
    return {AngleDifference(view.Euler().y, wanted.y), -AngleDifference(view.Euler().x, wanted.x)};
}

} // namespace

PUPPET_COMMAND(aim) {
    const std::function<void()> captured = [] {
        if (!Input::IsPointerCaptured()) throw std::runtime_error("the pointer is not captured");
    };
    co_await Retry(command, captured);
    Vec2 gain(1);
    for (int move = 0; move < MostMoves; ++move) {
        const Vec2 before = Remaining(command);
        if (glm::length(before) < Tolerance) co_return;
        Input::Post({.What = InputEvent::Kind::PointerMove,
                     .Position = Input::PointerPosition(),
                     .Delta = before * gain / app::DesktopControls::DegreesPerPixel});
        for (int frame = 0; frame < SettleFrames; ++frame) co_await NextFrame();
        // Views differ in how fast they turn: ease off after overshooting.
        const Vec2 after = Remaining(command);
        for (const int axis : {0, 1})
            if (after[axis] * before[axis] < 0 && std::abs(after[axis]) > std::abs(before[axis]) / 2) gain[axis] /= 2;
    }
    throw std::runtime_error("the view does not get there");
}

PUPPET_COMMAND(hit) {
    const auto info =
        game::AttackerInfo::GenerateFromMyPlayer(command.Get<float>("damage"), "Puppet", command.Get<bool>("flame"));
    game::Damager::Of(Select(command).at(0)->Object())->ApplyDamage(info);
    co_return;
}
