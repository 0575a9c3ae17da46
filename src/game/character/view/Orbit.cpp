/*
 * Holds a camera at an eased distance from a point: Turn changes the angles, and Place makes a
 * position of them and the distance, which ShortOfWalls cuts at an obstacle.
 */
#include "game/character/view/Orbit.h"

#include "engine/physics/Physics.h"

namespace game {

void Orbit::Describe(TypeInfo<Orbit>& type) {
    type.Field("xSpeed", &Orbit::xSpeed)
        .Field("ySpeed", &Orbit::ySpeed)
        .Field("yMinLimit", &Orbit::yMinLimit)
        .Field("yMaxLimit", &Orbit::yMaxLimit)
        .Field("yLimitOffset", &Orbit::yLimitOffset)
        .Field("distanceMin", &Orbit::distanceMin)
        .Field("distanceMax", &Orbit::distanceMax)
        .Field("distance", &Orbit::distance)
        .Field("targetDistance", &Orbit::targetDistance)
        .Field("smoothingZoom", &Orbit::smoothingZoom)
        .Field("collisionRadius", &Orbit::collisionRadius)
        .Field("layers", &Orbit::layers);
}

void Orbit::Turn(Vec2 look) {
    // A positive look.y lowers y and so tilts the view up: 0.05 * 120 * -2 is a step of -12
    // degrees.
    const Vec2 step = look * Vec2(xSpeed, ySpeed) * -2.0f;
    x = AngleDifference(0, x + step.x);
    y = Clamp(y + step.y, yMinLimit + yLimitOffset, yMaxLimit + yLimitOffset);
}

void Orbit::Place(Transform& camera, Vec3 center, float zoom) {
    targetDistance = Clamp(targetDistance + zoom, distanceMin, distanceMax);
    distance = Lerp(distance, targetDistance, smoothingZoom);
    // The rotation has to be set first, because Forward below depends on it.
    camera.SetEuler({y, x, 0});
    const Vec3 place = ShortOfWalls(center, center - camera.Forward() * distance);
    // Keeping the shortened distance lets the camera ease back out once the wall is gone: from 2
    // towards 5, with a smoothing of 0.1, the next call gives 2.3.
    distance = glm::distance(center, place);
    camera.SetPosition(place);
}

Vec3 Orbit::ShortOfWalls(Vec3 from, Vec3 to) const {
    // Equal points have no direction between them, and normalising a zero vector divides by zero.
    if (from == to) return to;
    const Ray path{from, Normalized(to - from)};
    const auto wall = Physics::SphereCast(path, collisionRadius, glm::distance(from, to), {layers, Triggers::Ignore});
    return wall ? path.At(wall->Distance) : to;
}

} // namespace game
