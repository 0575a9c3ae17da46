#pragma once

#include "game/Game.h"

namespace game {

/// A camera's circling of a point, clear of walls. Both third-person views use one.
struct Orbit {
    static void Describe(TypeInfo<Orbit>& type);

    /// Turns by a look delta, within the pitch limits.
    void Turn(Vec2 look);
    /// Eases the distance, cuts it at a wall, and places `camera`.
    void Place(Transform& camera, Vec3 center, float zoom = 0);
    /// The point nearest to `to` that the camera can reach in a straight line.
    Vec3 ShortOfWalls(Vec3 from, Vec3 to) const;

    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -60;
    float yMaxLimit = 90;
    float yLimitOffset = 0;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    float distance = 5;
    float targetDistance = 0;
    float smoothingZoom = 0.1f;
    float collisionRadius = 0.25f;
    /// What counts as a wall.
    LayerMask layers;

    /// Yaw, and pitch with positive looking down.
    float x = 0;
    float y = 0;
};

} // namespace game
