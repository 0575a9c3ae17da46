#pragma once

#include "engine/content/Content.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace engine {

class RigidBody;
struct Model;

/// A solid shape, or a trigger. It belongs to the nearest body on or above its object; without one it is scenery.
/// It may be moved, scaled and switched at any time.
class Collider : public Component {
public:
    static void Describe(TypeInfo<Collider>& type);

    /// Empty for scenery.
    Ref<RigidBody> Body() const;

    /// A trigger blocks nothing and reports what enters it.
    bool IsTrigger() const { return trigger; }

    /// The shape in the object's own space.
    virtual ColliderShape Shape() const = 0;

    /// Two surfaces grip by the geometric mean of theirs, so 0 slides on anything.
    float Friction = 0.6f;
    /// From 0 to 1; the bouncier of two surfaces decides.
    float Bounce = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Sets a member that the shape depends on.
    template <class T>
    void Reshape(T& member, const T& value) {
        if (member == value) return;
        member = value;
        ShapeChanged();
    }

private:
    void ShapeChanged();

    bool trigger = false;
};

/// A box. Without a size it fits the model drawn on its object, or else is a unit cube.
class BoxCollider : public Collider {
public:
    static void Describe(TypeInfo<BoxCollider>& type);
    ColliderShape Shape() const override;

private:
    Vec3 center;
    std::optional<Vec3> size;
};

/// A ball, scaled by the largest of its object's scales.
class SphereCollider : public Collider {
public:
    static void Describe(TypeInfo<SphereCollider>& type);
    ColliderShape Shape() const override;

    void SetRadius(float value) { Reshape(radius, value); }

private:
    Vec3 center;
    float radius = 0.5f;
};

/// A capsule along its object's y axis. The height includes both caps.
class CapsuleCollider : public Collider {
public:
    static void Describe(TypeInfo<CapsuleCollider>& type);
    ColliderShape Shape() const override;

    Vec3 Center() const { return center; }
    float Radius() const { return radius; }
    float Height() const { return height; }
    void SetCenter(Vec3 value) { Reshape(center, value); }
    void SetHeight(float value) { Reshape(height, value); }

private:
    Vec3 center;
    float radius = 0.5f;
    float height = 2;
};

/// The triangles of a model, by default the one drawn on its object; a terrain is a model too.
class MeshCollider : public Collider {
public:
    static void Describe(TypeInfo<MeshCollider>& type);
    ColliderShape Shape() const override;

private:
    void OnLoaded() override;

    Asset<Model> model;
    /// Uses the model's hull. A trigger and a part of a moving body always do.
    bool convex = false;
};

} // namespace engine
