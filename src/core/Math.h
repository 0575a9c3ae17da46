#pragma once

#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT // Vectors start as zero; rotations and matrices as identity.
#endif
#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Space is left-handed: x right, y up, z forward. Angles are in degrees, and positive yaw turns right.
// Include GLM through this header first, so that every file agrees on its settings.
namespace core {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat; ///< Constructed as (w, x, y, z).
using Mat4 = glm::mat4;

namespace Axis {
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
} // namespace Axis

constexpr float Pi = 3.14159265358979f;

constexpr float Radians(float degrees) {
    return degrees * (Pi / 180);
}

constexpr float Degrees(float radians) {
    return radians * (180 / Pi);
}

/// Unlike `std::clamp`, defined for bounds in the wrong order.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : value > max ? max : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// `t` is clamped to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * Clamp01(t);
}

/// Where `value` lies between the two, as 0..1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Wraps into 0..length.
float Wrap(float value, float length);

/// The shortest turn from one angle to another, in -180..180.
float AngleDifference(float from, float to);

float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

/// Float to int without undefined behaviour: saturates, and gives 0 for NaN.
int TruncateToInt(double value);

/// Rounds halves to the even neighbour.
int RoundToInt(double value);

/// Unit length, or zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);

Vec3 ClampLength(Vec3 vector, float maxLength);
Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal);
float AngleBetween(Vec3 a, Vec3 b);
float AngleBetween(Quat a, Quat b);
bool IsFinite(Vec3 vector);
bool IsFinite(Quat rotation);

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);

/// Each angle in 0..360.
Vec3 ToEuler(Quat rotation);

Quat AroundAxis(Vec3 axis, float degrees);

/// The rotation whose forward axis is `forward`; identity for a zero vector.
Quat Facing(Vec3 forward, Vec3 up = Axis::Up);

/// The shortest rotation that takes one direction to another.
Quat RotationBetween(Vec3 from, Vec3 to);

/// Both take the shorter way round and clamp `t` to 0..1.
Quat Lerp(const Quat& from, const Quat& to, float t);
Quat Slerp(const Quat& from, const Quat& to, float t);

/// Scales, then rotates, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

struct Ray {
    Vec3 Origin;
    Vec3 Direction{0, 0, 1};

    Vec3 At(float distance) const { return Origin + Direction * distance; }
};

} // namespace core
