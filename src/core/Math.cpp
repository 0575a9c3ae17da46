/*
 * Does the arithmetic for scalars, vectors and rotations, without any shared state. Normalized
 * gives an exact zero for a vector too short to have a direction, and Facing tests for that zero
 * to choose a fallback. FromEuler and ToEuler rely on the same order of turns, so they must change
 * together.
 */
#include "core/Math.h"

#include <glm/gtc/quaternion.hpp>

#include <climits>
#include <cmath>

namespace core {
namespace {

constexpr float Tiny = 1e-5f;

Vec3 AnyPerpendicular(Vec3 direction) {
    // A unit direction with x of 0.9 or more is too near Right for a stable cross product, so Up
    // steps in.
    return Normalized(glm::cross(std::abs(direction.x) < 0.9f ? Axis::Right : Axis::Up, direction));
}

} // namespace

float Wrap(float value, float length) {
    // Rounding down wraps negatives upward: -30 over 360 gives -1 turn, so 330. A tiny negative
    // value can round to `length` itself.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float AngleDifference(float from, float to) {
    // From 350 to 10, -340 wraps to 20; the other way, 340 becomes -20.
    const float turn = Wrap(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0f, to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    return glm::distance(from, to) <= maxStep ? to : from + Normalized(to - from) * maxStep;
}

int TruncateToInt(double value) {
    // NaN fails both comparisons in Clamp and would reach the cast, so it is tested first.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, INT_MIN, INT_MAX));
}

int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

Vec2 Normalized(Vec2 vector) {
    const float length = glm::length(vector);
    return length > Tiny ? vector / length : Vec2();
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > Tiny ? vector / length : Vec3();
}

Vec3 ClampLength(Vec3 vector, float maxLength) {
    return glm::length(vector) > maxLength ? Normalized(vector) * maxLength : vector;
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal) {
    normal = Normalized(normal);
    return vector - normal * glm::dot(vector, normal);
}

float AngleBetween(Vec3 a, Vec3 b) {
    // Needs no unit vectors, and stays precise near 0 and 180, where an arc cosine does not.
    return Degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float AngleBetween(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // A quaternion and its negative are the same rotation; the absolute value keeps the result
    // within 0..180.
    return Degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

bool IsFinite(Vec3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

bool IsFinite(Quat rotation) {
    return IsFinite(Vec3(rotation.x, rotation.y, rotation.z)) && std::isfinite(rotation.w);
}

Quat FromEuler(Vec3 degrees) {
    return AroundAxis(Axis::Up, degrees.y) * AroundAxis(Axis::Right, degrees.x) * AroundAxis(Axis::Forward, degrees.z);
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double level = std::hypot(m[2].x, m[2].z);
    // Looking straight up or down, yaw and roll are the same turn; all of it is given to yaw.
    const bool upright = level > 1e-4;
    // Column 2 is the turned forward axis. Pitch stays within -90..90 here, and the loop below
    // turns -30 into 330.
    const glm::dvec3 radians(std::atan2(-m[2].y, level),
                             upright ? std::atan2(m[2].x, m[2].z) : std::atan2(-m[0].z, m[0].x),
                             upright ? std::atan2(m[0].y, m[1].y) : 0);
    Vec3 degrees = glm::degrees(radians);
    for (int i = 0; i < 3; ++i) {
        // Rounding noise just under zero must not read as 360.
        if (degrees[i] < 0) degrees[i] = degrees[i] > -1e-4f ? 0 : degrees[i] + 360;
    }
    return degrees;
}

Quat AroundAxis(Vec3 axis, float degrees) {
    return glm::normalize(glm::angleAxis(Radians(degrees), Normalized(axis)));
}

Quat Facing(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3()) return {};
    const Vec3 right = Normalized(glm::cross(up, forward));
    // With `up` along `forward` there is no right axis to build from.
    if (right == Vec3()) return RotationBetween(Axis::Forward, forward);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat RotationBetween(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const float cosine = glm::dot(from, to);
    // For opposite directions both parts of the quaternion below vanish, so a half turn about any
    // perpendicular serves.
    if (cosine < -1 + Tiny) return AroundAxis(AnyPerpendicular(from), 180);
    // Normalizing halves the angle: at 90 degrees, (1, axis) becomes the cosine and sine of 45.
    return glm::normalize(Quat(1 + cosine, glm::cross(from, to)));
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return {Vec4(turn[0] * scale.x, 0), Vec4(turn[1] * scale.y, 0), Vec4(turn[2] * scale.z, 0), Vec4(position, 1)};
}

} // namespace core
