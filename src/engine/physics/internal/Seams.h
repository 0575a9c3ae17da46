#pragma once

#include "engine/physics/internal/Bullet.h"

#include <span>
#include <vector>

namespace engine {

/// Keeps bodies from catching where two pieces of a flat surface meet, be they boxes or triangles of a mesh.
///
/// A body that slides towards a seam touches the next piece's edge at a slant, which would throw it off the surface.
/// Such a contact is known by lying in the plane of another contact of the same body, and is dropped.
/// Only balls and capsules are helped: a box needs every one of its contacts to come to rest.
class Seams {
public:
    void Smooth(std::span<btPersistentManifold*> manifolds);

private:
    /// A contact between a moving body and an obstacle.
    struct Touch {
        const btCollisionObject* Body;
        btManifoldPoint* Contact;
        /// On the obstacle, and pointing away from it.
        btVector3 Point;
        btVector3 Normal;
    };

    static bool IsHiddenBy(const Touch& edge, const Touch& face);
    void Gather(btPersistentManifold& manifold);

    std::vector<Touch> touches;
};

} // namespace engine
