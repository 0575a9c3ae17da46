#pragma once

#include "engine/physics/ColliderShape.h"
#include "engine/physics/internal/Bullet.h"

#include <map>

namespace engine {

/// Makes Bullet's shapes, and shares the costly ones between colliders for as long as any uses them.
class ShapeMaker {
public:
    /// Centred on the origin, at that scale. With `solid`, a mesh is replaced by its hull.
    std::shared_ptr<btCollisionShape> Make(const ColliderShape& shape, Vec3 scale, bool solid);

private:
    struct Mesh;

    std::shared_ptr<Mesh> MeshOf(const ColliderShape& shape);

    std::map<const void*, std::weak_ptr<Mesh>> meshes;
};

} // namespace engine
