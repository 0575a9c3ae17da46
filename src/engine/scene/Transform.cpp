/*
 * Places an object relative to its parent and works out its place in the world when that is asked
 * for. The local setters store a value and mark the transform and its descendants stale; the world
 * getters call Refresh, which rebuilds from the parent's world values. The world setters convert
 * into the parent's space and end in the local setters.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/TypeInfo.h"

#include <glm/matrix.hpp>

namespace engine {

REGISTER_COMPONENT(Transform, Component);

void Transform::Describe(TypeInfo<Transform>& type) {
    // Content is read straight into these members, past the setters and Invalidate. A new
    // transform starts out stale, so values read before its first use still count.
    type.Field("LocalPosition", &Transform::localPosition)
        .Field("LocalRotation", &Transform::localRotation)
        .Field("LocalScale", &Transform::localScale)
        .State("Position", &Transform::Position)
        .State("Euler", &Transform::Euler)
        .State("Forward", &Transform::Forward)
        .State("Name", [](Transform& self) { return self.Object().Name(); })
        .State("Path", [](Transform& self) { return self.Object().Path(); })
        .State("Active", [](Transform& self) { return self.Object().IsActive(); })
        .State("Layer", [](Transform& self) { return self.Object().Layer(); })
        .State("ChildCount", [](Transform& self) { return self.Object().ChildCount(); })
        .Action("SetPosition", &Transform::SetPosition)
        .Action("SetEuler", &Transform::SetEuler)
        .Action("SetActive", &Transform::SetObjectActive)
        .Action("Destroy", &Transform::DestroyObject);
}

void Transform::SetLocalPosition(Vec3 value) {
    if (value == localPosition || !IsFinite(value)) return;
    localPosition = value;
    Invalidate();
}

void Transform::SetLocalRotation(Quat value) {
    if (value == localRotation) return;
    value = glm::normalize(value);
    if (!IsFinite(value)) return;
    localRotation = value;
    Invalidate();
}

void Transform::SetLocalScale(Vec3 value) {
    if (value == localScale || !IsFinite(value)) return;
    localScale = value;
    Invalidate();
}

Quat Transform::Rotation() const {
    if (stale) Refresh();
    return rotation;
}

Vec3 Transform::Scale() const {
    if (stale) Refresh();
    return scale;
}

void Transform::SetPosition(Vec3 value) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->PointToLocal(value) : value);
}

void Transform::SetRotation(Quat value) {
    const Transform* parent = ParentTransform();
    // The conjugate undoes the parent's rotation; it equals the inverse for unit quaternions,
    // which SetLocalRotation produces by normalizing.
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * value : value);
}

Vec3 Transform::PointToLocal(Vec3 point) const {
    // With the parent at (10, 0, 0), unrotated and scaled by 2, the world point (14, 0, 0) gives
    // (2, 0, 0). A scale of zero can give a result that is not finite, which SetLocalPosition then
    // ignores.
    return glm::inverse(glm::mat3(Matrix())) * (point - Position());
}

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = Object().parent;
    return parent ? parent->transform : nullptr;
}

void Transform::Invalidate() {
    // The descendants of a stale transform are all stale already.
    if (std::exchange(stale, true)) return;
    for (const auto& child : Object().children) child->transform->Invalidate();
}

void Transform::Refresh() const {
    matrix = Compose(localPosition, localRotation, localScale);
    rotation = localRotation;
    scale = localScale;
    if (const Transform* parent = ParentTransform()) {
        // Matrix() must come first: it brings the parent up to date, and the next two lines read
        // the parent's members directly. It also means that a current transform has current
        // ancestors, which lets Invalidate stop early.
        matrix = parent->Matrix() * matrix;
        rotation = parent->rotation * rotation;
        scale *= parent->scale;
    }
    stale = false;
    ++version;
}

} // namespace engine
