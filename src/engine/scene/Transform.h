#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Where an object is. Every object has exactly one. Setters ignore values that are not finite.
class Transform final : public Component {
public:
    static void Describe(TypeInfo<Transform>& type);

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEuler() const { return ToEuler(localRotation); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 value);

    Vec3 Position() const { return Vec3(Matrix()[3]); }
    Quat Rotation() const;
    Vec3 Euler() const { return ToEuler(Rotation()); }
    /// The product of the scales from the root down.
    Vec3 Scale() const;
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }

    /// Turns about the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation * FromEuler(degrees)); }
    void LookAt(Vec3 point, Vec3 up = Axis::Up) { SetRotation(Facing(point - Position(), up)); }

    Vec3 PointToWorld(Vec3 point) const { return Vec3(Matrix() * Vec4(point, 1)); }
    Vec3 PointToLocal(Vec3 point) const;
    Vec3 DirectionToWorld(Vec3 direction) const { return Rotation() * direction; }
    Vec3 DirectionToLocal(Vec3 direction) const { return glm::conjugate(Rotation()) * direction; }

    /// From local space to the world.
    const Mat4& Matrix() const {
        if (stale) Refresh();
        return matrix;
    }

    /// Changes whenever the place in the world has changed since it was last asked, through an ancestor too.
    std::uint32_t Version() const {
        if (stale) Refresh();
        return version;
    }

private:
    friend class Hierarchy;

    // What content and timers can do to any object.
    void SetObjectActive(bool active) { Object().SetActive(active); }
    void DestroyObject() { Object().Destroy(); }

    const Transform* ParentTransform() const;
    void Invalidate();
    void Refresh() const;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1};
    mutable bool stale = true;
    mutable std::uint32_t version = 0;
    mutable Mat4 matrix;
    mutable Quat rotation;
    mutable Vec3 scale{1};
};

} // namespace engine
