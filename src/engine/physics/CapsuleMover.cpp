/*
 * Moves an upright capsule by sweeping it ahead, stopping short of what it hits and spending the
 * rest of the motion along that surface. `Move` repeats this a few times, then probes downwards to
 * settle the capsule and decide whether it is grounded. Both phases share `Sweep` and `IsGround`,
 * so one slope limit governs sliding and standing.
 */
#include "engine/physics/CapsuleMover.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

/// The gap kept to every surface, so that the next sweep starts free.
constexpr float Skin = 0.02f;
// Motion still left after this many hits is dropped, which bounds the work in a tight corner.
constexpr int MaxSlides = 4;

} // namespace

REGISTER_COMPONENT(CapsuleMover, CapsuleCollider);

void CapsuleMover::Describe(TypeInfo<CapsuleMover>& type) {
    type.Field("SlopeLimit", &CapsuleMover::SlopeLimit)
        .State("IsGrounded", &CapsuleMover::IsGrounded)
        .Action("Move", &CapsuleMover::Move);
}

void CapsuleMover::Move(Vec3 motion) {
    if (!IsFinite(motion)) return;
    Transform& transform = GetTransform();
    // Taken before the loop changes `motion`. A rising move skips the ground probe, which would
    // otherwise pull the start of a jump back down.
    const bool rising = motion.y > 0;
    for (int slide = 0; slide < MaxSlides && Normalized(motion) != Vec3(); ++slide) {
        const std::optional<Hit> hit = Sweep(motion, glm::length(motion));
        if (!hit) {
            transform.SetPosition(transform.Position() + motion);
            break;
        }
        const Vec3 travelled = Normalized(motion) * hit->Distance;
        transform.SetPosition(transform.Position() + travelled + hit->Normal * Skin);
        motion -= travelled;
        // Ground holds the capsule up rather than letting it slide downhill.
        if (IsGround(*hit)) motion.y = std::max(motion.y, 0.0f);
        motion = ProjectOnPlane(motion, hit->Normal);
    }
    const std::optional<Hit> below = rising ? std::nullopt : Sweep(-Axis::Up, 3 * Skin);
    grounded = below && IsGround(*below);
    // Restores the gap from either side: ground found at 0.05 lowers the capsule by 0.03, and
    // ground at 0.01 raises it by 0.01.
    if (grounded) transform.SetPosition(transform.Position() - Axis::Up * (below->Distance - Skin));
}

std::optional<Hit> CapsuleMover::Sweep(Vec3 direction, float distance) const {
    const Vec3 middle = GetTransform().PointToWorld(Center());
    // Half the distance between the cap centres: height 2 and radius 0.5 give 0.5. A height below
    // the diameter gives 0, which makes a sphere.
    const Vec3 toCap = Axis::Up * std::max(Height() / 2 - Radius(), 0.0f);
    const QueryFilter solid(Physics::LayersTouching(Object().Layer()), Triggers::Ignore);
    // The swept capsule is thinner by `Skin`, because `CapsuleCast` passes over a convex collider
    // that overlaps at the start, and a touched wall must still stop the move.
    return Physics::CapsuleCast({middle - toCap, direction}, middle + toCap, Radius() - Skin, distance, solid);
}

bool CapsuleMover::IsGround(const Hit& hit) const {
    return AngleBetween(hit.Normal, Axis::Up) <= SlopeLimit;
}

} // namespace engine
