#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/RigidBody.h"

namespace engine {

/// Where a cast met a collider.
struct Hit {
    Ref<engine::Collider> Collider;
    Vec3 Point;
    Vec3 Normal;
    /// How far the ray or the shape had travelled.
    float Distance = 0;

    /// The collider's object.
    SceneObject& Object() const { return Collider->Object(); }
};

enum class Triggers { Include, Ignore };

/// Which colliders a query sees. A layer mask converts to one.
struct QueryFilter {
    QueryFilter(LayerMask layers = {}, Triggers triggers = Triggers::Include) : Layers(layers), Sees(triggers) {}

    LayerMask Layers;
    Triggers Sees;
};

/// Gravity, and questions about the colliders as they stand right now. A direction need not have unit length, and a
/// distance may be infinite; a query with any other value that is not finite finds nothing.
namespace Physics {

Vec3 Gravity();
/// Lasts across scenes.
void SetGravity(Vec3 gravity);

/// The nearest hit. Colliders that the ray or shape starts inside are passed over.
std::optional<Hit> RayCast(const Ray& ray, float distance, QueryFilter filter = {});
std::optional<Hit> SphereCast(const Ray& ray, float radius, float distance, QueryFilter filter = {});
/// The capsule reaches from the ray's origin to `otherEnd`: the centres of its two caps.
std::optional<Hit> CapsuleCast(const Ray& ray, Vec3 otherEnd, float radius, float distance, QueryFilter filter = {});

/// One hit for each collider, nearest first. What a sphere or capsule overlaps at its start is hit at distance 0.
std::vector<Hit> RayCastAll(const Ray& ray, float distance, QueryFilter filter = {});
std::vector<Hit> SphereCastAll(const Ray& ray, float radius, float distance, QueryFilter filter = {});
std::vector<Hit> CapsuleCastAll(const Ray& ray, Vec3 otherEnd, float radius, float distance, QueryFilter filter = {});

/// The colliders that reach into the sphere, oldest first.
std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, QueryFilter filter = {});

/// The layers that a collider on this one touches, as content/physics says.
LayerMask LayersTouching(int layer);

} // namespace Physics
} // namespace engine
