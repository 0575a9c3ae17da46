/*
 * Turns the enabled cameras into a lookup for the main one, and converts points between screen and
 * world. Enabling and disabling keep the roster that `Main` searches. Each conversion builds a
 * fresh `View`, so a changed field or a moved object counts at once.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/internal/Roster.h"
#include "engine/render/internal/View.h"

namespace engine {
namespace {

Vec2 ScreenSize() {
    // At least one pixel each way, because the conversions below divide by this.
    return glm::max(Vec2(Screen::Size()), 1.0f);
}

} // namespace

REGISTER_COMPONENT(Camera, Component);

void Camera::Describe(TypeInfo<Camera>& type) {
    type.Field("FieldOfView", &Camera::FieldOfView)
        .Field("Near", &Camera::Near)
        .Field("Far", &Camera::Far)
        .Field("Order", &Camera::Order)
        .Field("Mask", &Camera::Mask)
        .Field("Background", &Camera::Background)
        .State("IsMain", [](Camera& camera) { return Main() == &camera; });
}

Ref<Camera> Camera::Main() {
    // In the order of enabling, so a camera that is switched off and on again goes behind other
    // tagged ones.
    for (Camera* camera : Roster<Camera>())
        if (camera->Object().Tag() == "MainCamera") return camera;
    return {};
}

Ray Camera::ScreenRay(Vec2 point) const {
    // Pixels become -1..1: on a screen 800 wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5.
    const Vec3 direction = Normalized(View::Of(*this).Through(point / ScreenSize() * 2.0f - 1.0f));
    return {ScreenToWorld({point, Near}), direction};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    const Vec4 clip = ViewProjection() * Vec4(point, 1);
    // A point level with the viewer has no place on the screen, and would divide by zero.
    if (clip.w == 0) return {};
    return {(Vec2(clip) / clip.w + 1.0f) * 0.5f * ScreenSize(), clip.w};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    const View view = View::Of(*this);
    // Not normalized, unlike in `ScreenRay`, since z counts along the view and not along the ray.
    return view.Position + view.Through(Vec2(point) / ScreenSize() * 2.0f - 1.0f) * point.z;
}

Mat4 Camera::ViewProjection() const {
    return View::Of(*this).Matrix();
}

void Camera::OnEnable() {
    Roster<Camera>().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Roster<Camera>(), this);
}

} // namespace engine
