/*
 * Describes collider components to the physics simulation. A collider joins the current
 * `Simulation` when it is enabled and leaves it when disabled; in between, `ShapeChanged` passes
 * on changes to its form. Each concrete class gives its form through `Shape`, in the object's own
 * space, and the box and the mesh can take theirs from the model drawn on the same object.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/internal/Simulation.h"
#include "engine/render/Model.h"
#include "engine/render/ModelRenderer.h"

namespace engine {
namespace {

Asset<Model> ModelDrawnWith(const Collider& collider) {
    const Ref<ModelRenderer> renderer = collider.Get<ModelRenderer>();
    return renderer ? renderer->Model : nullptr;
}

} // namespace

REGISTER_COMPONENT(Collider, Component);
REGISTER_COMPONENT(BoxCollider, Collider);
REGISTER_COMPONENT(SphereCollider, Collider);
REGISTER_COMPONENT(CapsuleCollider, Collider);
REGISTER_COMPONENT(MeshCollider, Collider);

void Collider::Describe(TypeInfo<Collider>& type) {
    type.Field("IsTrigger", &Collider::trigger)
        .Field("Friction", &Collider::Friction)
        .Field("Bounce", &Collider::Bounce)
        .State("Body", &Collider::Body);
}

Ref<RigidBody> Collider::Body() const {
    return GetInParent<RigidBody>();
}

void Collider::OnEnable() {
    Simulation::Current().Add(*this);
}

void Collider::OnDisable() {
    Simulation::Current().Remove(*this);
}

void Collider::ShapeChanged() {
    // While the collider is not running, a new value is just stored, as the simulation does not
    // hold the collider then.
    if (IsRunning()) Simulation::Current().Reshape(*this);
}

void BoxCollider::Describe(TypeInfo<BoxCollider>& type) {
    type.Field("Center", &BoxCollider::center).Field("Size", &BoxCollider::size);
}

ColliderShape BoxCollider::Shape() const {
    // A written size wins, so the drawn model is looked up only without one.
    const Asset<Model> model = size ? nullptr : ModelDrawnWith(*this);
    // The written centre shifts the fitted box instead of replacing its centre: bounds centred at
    // y 1 with a centre of y 0.5 give a box at y 1.5.
    if (model) return {ColliderShape::Form::Box, center + model->Bounds.Center(), model->Bounds.Size()};
    return {ColliderShape::Form::Box, center, size.value_or(Vec3(1))};
}

void SphereCollider::Describe(TypeInfo<SphereCollider>& type) {
    type.Field("Center", &SphereCollider::center).Field("Radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::Shape() const {
    return {ColliderShape::Form::Sphere, center, Vec3(2 * radius)};
}

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& type) {
    type.Field("Center", &CapsuleCollider::center)
        .Field("Radius", &CapsuleCollider::radius)
        .Field("Height", &CapsuleCollider::height);
}

ColliderShape CapsuleCollider::Shape() const {
    // Full extents, so the default radius of 0.5 and height of 2 give 1 by 2 by 1.
    return {ColliderShape::Form::Capsule, center, {2 * radius, height, 2 * radius}};
}

void MeshCollider::Describe(TypeInfo<MeshCollider>& type) {
    type.Field("Model", &MeshCollider::model).Field("Convex", &MeshCollider::convex);
}

ColliderShape MeshCollider::Shape() const {
    const Asset<Model> source = model ? model : ModelDrawnWith(*this);
    // Copies the points and indices only when called, so asking for the shape stays cheap. The
    // model is captured by value because the function outlives this call.
    const auto triangles = [source] {
        // `OnLoaded` asks for a renderer, not for a model on it, so there may be no source; the
        // list is then empty.
        if (!source) return TriangleList();
        return TriangleList{source->SolidPositions, {source->SolidIndices.begin(), source->SolidIndices.end()}};
    };
    return {convex ? ColliderShape::Form::Hull : ColliderShape::Form::Mesh, {}, {}, source, triangles};
}

void MeshCollider::OnLoaded() {
    if (!model && !Get<ModelRenderer>()) throw ContentError("needs a Model, or a model drawn on its object");
}

} // namespace engine
