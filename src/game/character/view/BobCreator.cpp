/*
 * Moves an object from point to point while there is walk input, then eases it to the second
 * point, with Walk and Settle sharing t as the start of the current move.
 */
#include "game/character/view/BobCreator.h"

#include "game/character/Mobile.h"

namespace game {

REGISTER_COMPONENT(BobCreator, Component);

namespace {

constexpr double LegSeconds = 0.2;
constexpr double SettleSeconds = 0.1;

} // namespace

void BobCreator::Describe(TypeInfo<BobCreator>& type) {
    type.Field("Positions", &BobCreator::Positions).Field("mobile", &BobCreator::mobile);
}

void BobCreator::OnLoaded() {
    if (Positions.size() < 2) throw ContentError("Positions needs at least two points");
}

void BobCreator::OnUpdate() {
    if (mobile->Walk.x + mobile->Walk.y != 0)
        Walk();
    else if (!ended)
        Settle();
}

void BobCreator::Walk() {
    doEnd = ended = false;
    // Three points give the legs 0 to 1 and 1 to 2, then index 2 wraps to 0. Nothing eases from
    // the last point to the first, so a list whose ends coincide loops without a jump.
    if (curPosition + 1 >= Positions.size()) curPosition = 0;
    const auto progress = static_cast<float>((Time::Now() - t) / LegSeconds);
    if (progress < 1)
        return GetTransform().SetLocalPosition(Lerp(Positions[curPosition], Positions[curPosition + 1], progress));
    t = Time::Now();
    ++curPosition;
}

void BobCreator::Settle() {
    // Only the first frame of a stop records where and when settling began; Walk clears doEnd for
    // the next stop.
    if (!std::exchange(doEnd, true)) {
        t = Time::Now();
        curPosition = 0;
        lastPos = GetTransform().LocalPosition();
    }
    const auto progress = static_cast<float>((Time::Now() - t) / SettleSeconds);
    GetTransform().SetLocalPosition(Lerp(lastPos, Positions[1], progress));
    ended = progress >= 1;
}

} // namespace game
