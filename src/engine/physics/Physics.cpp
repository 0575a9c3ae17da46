/*
 * Answers ray, sphere and capsule queries against the colliders of the current simulation. A query
 * is checked and capped as a `Path`, gathers `Candidates` along its way, tests them one by one
 * with Bullet and passes the hits to a callable that keeps the nearest or collects them all.
 * Sphere casts are capsule casts whose ends coincide, and `OverlapSphere` is a sphere cast of
 * length 0. The candidates sit in a list that the simulation owns, so a query must not start
 * another while it walks them.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/internal/Simulation.h"

#include <algorithm>

namespace engine::Physics {
namespace {

constexpr float MaxDistance = 1e4f;
constexpr float MinRadius = 0.001f;

bool Sees(const QueryFilter& filter, const Collider& collider) {
    return filter.Layers.Contains(collider.Object().Layer()) &&
           (filter.Sees == Triggers::Include || !collider.IsTrigger());
}

/// The straight way that a query takes.
struct Path {
    static std::optional<Path> Along(const Ray& ray, float distance) {
        const Vec3 direction = Normalized(ray.Direction);
        // Written as `!(distance >= 0)` so that a NaN distance is refused too; `distance < 0`
        // would let it through.
        if (!IsInWorld(ray.Origin) || !IsFinite(direction) || direction == Vec3() || !(distance >= 0)) return {};
        // The cap also turns an infinite distance into 10000, which keeps the end point finite.
        return Path{ToBullet(direction), std::min(distance, MaxDistance)};
    }

    btVector3 Offset() const { return Direction * Length; }
    // Bullet reports how far along the path a hit lies as a fraction: 0.25 on a path of length 8
    // is a distance of 2.
    Hit HitOn(Collider& collider, const btVector3& point, const btVector3& normal, btScalar fraction) const {
        return {collider, FromBullet(point), Normalized(FromBullet(normal)), static_cast<float>(fraction * Length)};
    }

    btVector3 Direction;
    btScalar Length;
};

/// A capsule at the start of a query; a sphere when its ends coincide.
class Probe {
public:
    static bool IsValid(Vec3 a, Vec3 b, float radius) { return IsInWorld(a) && IsInWorld(b) && std::isfinite(radius); }

    // A radius of zero or less becomes 0.001. Bullet's capsule takes the distance between the cap
    // centres as its height, without the caps.
    Probe(Vec3 a, Vec3 b, float radius) : shape(Clamp(radius, MinRadius, MaxDistance), glm::distance(a, b)) {
        // The object keeps a pointer to this probe's own shape, so a copied probe would point into
        // the one it came from.
        Object.setCollisionShape(&shape);
        // Bullet's capsule stands along y and is turned to run from `a` to `b`. Coinciding ends
        // give no direction to turn to, hence the plain rotation.
        Object.setWorldTransform(ToBullet((a + b) / 2.0f, a == b ? Quat() : RotationBetween(Axis::Up, b - a)));
    }

    std::optional<Hit> Sweep(const Path& path, ColliderProxy& target) const {
        // Without length there is nothing to sweep; such queries can report overlaps alone.
        if (path.Length == 0) return {};
        const btTransform& from = Object.getWorldTransform();
        // The basis stays the same, so the probe slides along the path without turning.
        const btTransform to(from.getBasis(), from.getOrigin() + path.Offset());
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(&shape, from, to, &target.Object, target.Object.getCollisionShape(),
                                            target.Object.getWorldTransform(), result, 0);
        if (!result.hasHit()) return {};
        return path.HitOn(target.Owner, result.m_hitPointWorld, result.m_hitNormalWorld, result.m_closestHitFraction);
    }

    btCollisionObject Object;

private:
    btCapsuleShape shape;
};

/// The colliders that the filter sees near that object's way, oldest first. The list is the simulation's own and
/// lasts until the next query.
const std::vector<ColliderProxy*>& Candidates(const btCollisionObject& object, const btVector3& offset,
                                              QueryFilter filter) {
    Simulation& simulation = Simulation::Current();
    simulation.FollowColliders();
    simulation.Space.CollidersNear(object, offset, simulation.Candidates);
    // Erasing keeps the order of the rest, on which the choice between equally distant hits
    // depends.
    std::erase_if(simulation.Candidates, [&](const ColliderProxy* proxy) { return !Sees(filter, proxy->Owner); });
    return simulation.Candidates;
}

/// Orders hits by distance, keeping the order of the candidates between equals. The lists are short, and a stable
/// sort of the library's would take memory for each query.
std::vector<Hit> NearestFirst(std::vector<Hit> hits) {
    // An insertion sort. The strict comparison never swaps equals, so distances 3, 1, 1 become 1,
    // 1, 3 with the two 1s in their old order.
    for (std::size_t i = 1; i < hits.size(); ++i)
        for (std::size_t j = i; j > 0 && hits[j].Distance < hits[j - 1].Distance; --j) std::swap(hits[j], hits[j - 1]);
    return hits;
}

/// Keeps the nearest of the hits it is shown, the earliest of equals, as the first of `NearestFirst` would be.
struct Nearest {
    void operator()(const Hit& hit) {
        // The strict comparison lets the earlier of two equal hits stand.
        if (!Found || hit.Distance < Found->Distance) Found = hit;
    }
    std::optional<Hit> Found;
};

/// Shows `take` each collider's hit, in the order of the candidates.
template <class Take>
void RayHits(const Ray& ray, float distance, QueryFilter filter, Take&& take) {
    const std::optional<Path> path = Path::Along(ray, distance);
    if (!path || path->Length == 0) return;
    // The tiny sphere serves just to find candidates; the test below uses a line without
    // thickness.
    const Probe start(ray.Origin, ray.Origin, MinRadius);
    const btTransform& from = start.Object.getWorldTransform();
    const btTransform to(from.getBasis(), from.getOrigin() + path->Offset());
    for (ColliderProxy* target : Candidates(start.Object, path->Offset(), filter)) {
        btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
        btCollisionWorld::rayTestSingle(from, to, &target->Object, target->Object.getCollisionShape(),
                                        target->Object.getWorldTransform(), result);
        // A hit at the very start of the ray does not count.
        if (!result.hasHit() || result.m_closestHitFraction <= 0) continue;
        take(path->HitOn(target->Owner, result.m_hitPointWorld, result.m_hitNormalWorld, result.m_closestHitFraction));
    }
}

template <class Take>
void SweepHits(const Ray& ray, Vec3 otherEnd, float radius, float distance, QueryFilter filter, bool withOverlaps,
               Take&& take) {
    // A path of length 0 is let through here, unlike in `RayHits`, because overlaps can still be
    // found without moving.
    const std::optional<Path> path = Path::Along(ray, distance);
    if (!path || !Probe::IsValid(ray.Origin, otherEnd, radius)) return;
    Probe probe(ray.Origin, otherEnd, radius);
    for (ColliderProxy* target : Candidates(probe.Object, path->Offset(), filter)) {
        const std::optional<btVector3> overlap = Simulation::Current().Space.Overlap(probe.Object, target->Object);
        // An overlap counts as a hit at distance 0 whose normal faces back along the path.
        // Skipping the sweep then keeps it to one hit for the collider.
        if (overlap && withOverlaps) {
            take(path->HitOn(target->Owner, *overlap, -path->Direction, 0));
            continue;
        }
        // A mesh has no inside: touching a building's floor must not hide its walls.
        if (overlap && target->Object.getCollisionShape()->isConvex()) continue;
        if (const std::optional<Hit> hit = probe.Sweep(*path, *target)) take(*hit);
    }
}

} // namespace

Vec3 Gravity() {
    return Simulation::Current().Gravity;
}

void SetGravity(Vec3 gravity) {
    // A vector that fails the check is ignored, and the old gravity stays.
    if (IsInWorld(gravity)) Simulation::Current().Gravity = gravity;
}

std::optional<Hit> RayCast(const Ray& ray, float distance, QueryFilter filter) {
    Nearest nearest;
    // Passed as an lvalue, so `Take` becomes a reference and the result lands in this object, not
    // in a copy.
    RayHits(ray, distance, filter, nearest);
    return nearest.Found;
}

std::optional<Hit> SphereCast(const Ray& ray, float radius, float distance, QueryFilter filter) {
    return CapsuleCast(ray, ray.Origin, radius, distance, filter);
}

std::optional<Hit> CapsuleCast(const Ray& ray, Vec3 otherEnd, float radius, float distance, QueryFilter filter) {
    Nearest nearest;
    // Overlaps are left out, so a convex collider that the capsule starts inside does not block
    // it; `CapsuleMover` can therefore move out of one.
    SweepHits(ray, otherEnd, radius, distance, filter, false, nearest);
    return nearest.Found;
}

std::vector<Hit> RayCastAll(const Ray& ray, float distance, QueryFilter filter) {
    std::vector<Hit> hits;
    RayHits(ray, distance, filter, [&](const Hit& hit) { hits.push_back(hit); });
    return NearestFirst(std::move(hits));
}

std::vector<Hit> SphereCastAll(const Ray& ray, float radius, float distance, QueryFilter filter) {
    return CapsuleCastAll(ray, ray.Origin, radius, distance, filter);
}

std::vector<Hit> CapsuleCastAll(const Ray& ray, Vec3 otherEnd, float radius, float distance, QueryFilter filter) {
    std::vector<Hit> hits;
    // Overlaps are included here, and at distance 0 they sort ahead of hits further along.
    SweepHits(ray, otherEnd, radius, distance, filter, true, [&](const Hit& hit) { hits.push_back(hit); });
    return NearestFirst(std::move(hits));
}

std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, QueryFilter filter) {
    std::vector<Ref<Collider>> colliders;
    // The length of 0 leaves overlaps as the only hits, all at equal distance, so the colliders
    // stay in candidate order. The direction comes from the default in `Ray` and must not be zero,
    // since `Path::Along` refuses that.
    for (const Hit& hit : SphereCastAll({center}, radius, 0, filter)) colliders.push_back(hit.Collider);
    return colliders;
}

LayerMask LayersTouching(int layer) {
    return Simulation::Current().Space.LayersTouching(layer);
}

} // namespace engine::Physics
