#pragma once

#include "core/Math.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

using namespace core;

/// Nothing is simulated farther from the origin than this.
constexpr float WorldRadius = 1e6f;

inline btVector3 ToBullet(Vec3 vector) {
    return {vector.x, vector.y, vector.z};
}

inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

inline Vec3 FromBullet(const btVector3& vector) {
    return Vec3(vector.x(), vector.y(), vector.z());
}

inline Quat FromBullet(const btQuaternion& rotation) {
    const Vec4 parts(rotation.x(), rotation.y(), rotation.z(), rotation.w());
    return {parts.w, parts.x, parts.y, parts.z};
}

/// False for a point that is not finite, too.
inline bool IsInWorld(Vec3 point) {
    return glm::length(point) < WorldRadius;
}

/// The value within the bounds; the lower bound for one that is not a number.
inline float Sane(float value, float min, float max) {
    return std::isnan(value) ? min : Clamp(value, min, max);
}

} // namespace engine
