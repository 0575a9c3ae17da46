#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"

#include <array>

namespace engine {

/// A point of view: a camera's, or a picture's.
struct View {
    static View Of(const Camera& camera);

    /// From the world to clip space.
    Mat4 Matrix() const;
    /// Half the width and height of what is seen one unit ahead.
    Vec2 Spread() const;
    /// The way through a point of the image, given from -1 to 1, that leads one unit ahead.
    Vec3 Through(Vec2 point) const { return Rotation * Vec3(point * Spread(), 1); }

    Vec3 Position;
    Quat Rotation;
    float FieldOfView = 60;
    float Aspect = 1;
    float Near = 0.1f;
    float Far = 600;
    LayerMask Mask;
};

/// The space that a projection shows.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// May also be true for a box just outside a corner.
    bool Touches(const Bounds& bounds) const;
    /// Whether the whole box is inside.
    bool Holds(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> planes;
};

/// The points that a viewer sees, for picking what casts shadows on them: a caster that shades none of them is left
/// out of the shadow map.
struct ShadowedView {
    /// Whether the shadow of a box, cast away from the sun down to the ground, can fall into view.
    bool Reaches(const Bounds& caster) const;

    Frustum Seen;
    Vec3 ToSun;
    /// The lowest point that anything stands on.
    float Ground = 0;
};

} // namespace engine
