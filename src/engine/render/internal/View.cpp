/*
 * Turns a viewpoint into a projection, and tests boxes against what it shows. Frustum takes its
 * planes from a matrix such as View::Matrix returns, and ShadowedView stretches a caster's box
 * along its shadow before asking the frustum.
 */
#include "engine/render/internal/View.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>

namespace engine {

View View::Of(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    // A window without any area counts as one pixel, which avoids dividing by zero.
    const Vec2 screen = glm::max(Vec2(Screen::Size()), 1.0f);
    return {transform.Position(), transform.Rotation(), camera.FieldOfView, screen.x / screen.y,
            camera.Near,          camera.Far,           camera.Mask};
}

Mat4 View::Matrix() const {
    const Quat back = glm::conjugate(Rotation);
    const Vec2 edge = Spread() * Near;
    // The edges are scaled to the near plane, which must therefore be above zero. The second
    // matrix undoes the viewer's place and rotation.
    return glm::frustumLH_NO(-edge.x, edge.x, -edge.y, edge.y, Near, Far) * Compose(back * -Position, back, Vec3(1));
}

Vec2 View::Spread() const {
    // The angle is vertical: 60 degrees at an aspect of 1.5 gives (0.87, 0.58). The limits keep
    // the tangent positive and finite.
    return Vec2(Aspect, 1) * std::tan(Radians(Clamp(FieldOfView, 0.1f, 179.0f)) / 2);
}

Frustum::Frustum(const Mat4& viewProjection) {
    // A point is seen when its clip x, y and z lie between -w and w, so each plane is the last row
    // plus or minus another. The planes aren't normalised, as only the sign of a distance is used.
    const Mat4 rows = glm::transpose(viewProjection);
    planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
              rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool Frustum::Touches(const Bounds& bounds) const {
    const Vec4 center(bounds.Center(), 1);
    const Vec3 half = bounds.Size() * 0.5f;
    return std::all_of(planes.begin(), planes.end(), [&](const Vec4& plane) {
        // Tests the corner furthest along the plane's normal; if even that is behind, the box is
        // outside.
        return glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), half) >= 0;
    });
}

bool Frustum::Holds(const Bounds& bounds) const {
    const Vec4 center(bounds.Center(), 1);
    const Vec3 half = bounds.Size() * 0.5f;
    return std::all_of(planes.begin(), planes.end(), [&](const Vec4& plane) {
        // Tests the corner furthest against the normal, so no corner may be behind a plane.
        return glm::dot(plane, center) - glm::dot(glm::abs(Vec3(plane)), half) >= 0;
    });
}

bool ShadowedView::Reaches(const Bounds& caster) const {
    // The sun is kept from the horizon, where shadows would run out for ever.
    constexpr float LowestSun = 0.15f;
    // How far along the sun's direction the top has to travel to reach the ground: a top at 3 with
    // ToSun.y at 0.6 takes 5. At 0.15 or lower it takes 20.
    const float fall = std::max(caster.Max.y - Ground, 0.0f) / std::max(ToSun.y, LowestSun);
    Bounds shadow = caster;
    shadow.Add({caster.Min - ToSun * fall, caster.Max - ToSun * fall});
    return Seen.Touches(shadow);
}

} // namespace engine
