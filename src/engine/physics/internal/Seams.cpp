#include "engine/physics/internal/Seams.h"

#include <algorithm>

namespace engine {
namespace {

/// A step lower than this counts as a seam.
constexpr btScalar MaxLip = 0.01;
/// The cosines between which two normals are neither a wall and a floor nor the same surface.
constexpr btScalar MinAlignment = 0.5;
constexpr btScalar MaxAlignment = 0.9999999;
/// Too far for the solver to act on.
constexpr btScalar OutOfReach = 1000;

/// A mover's shape is always a compound of its colliders.
bool IsRound(const btCollisionObject& mover) {
    const auto& pieces = static_cast<const btCompoundShape&>(*mover.getCollisionShape());
    return pieces.getNumChildShapes() > 0 && !pieces.getChildShape(0)->isPolyhedral();
}

} // namespace

void Seams::Smooth(std::span<btPersistentManifold*> manifolds) {
    touches.clear();
    for (btPersistentManifold* manifold : manifolds) Gather(*manifold);
    const auto byBody = [](const Touch& a, const Touch& b) { return std::less()(a.Body, b.Body); };
    std::sort(touches.begin(), touches.end(), byBody);
    for (const Touch& edge : touches) {
        const auto [first, last] = std::equal_range(touches.begin(), touches.end(), edge, byBody);
        if (std::none_of(first, last, [&](const Touch& face) { return IsHiddenBy(edge, face); })) continue;
        edge.Contact->m_distance1 = OutOfReach;
        edge.Contact->m_appliedImpulse = 0;
    }
}

bool Seams::IsHiddenBy(const Touch& edge, const Touch& face) {
    const btScalar alignment = edge.Normal.dot(face.Normal);
    if (alignment < MinAlignment || alignment > MaxAlignment) return false;
    const btScalar edgeOverFace = (edge.Point - face.Point).dot(face.Normal);
    const btScalar faceOverEdge = (face.Point - edge.Point).dot(edge.Normal);
    // In a real hollow, such as the foot of a ramp, each point is about as far over the other's plane.
    return edgeOverFace < MaxLip && faceOverEdge > 0 && edgeOverFace < faceOverEdge * 0.75;
}

void Seams::Gather(btPersistentManifold& manifold) {
    const bool firstMoves = !manifold.getBody0()->isStaticOrKinematicObject();
    if (firstMoves == !manifold.getBody1()->isStaticOrKinematicObject()) return;
    if (!IsRound(*(firstMoves ? manifold.getBody0() : manifold.getBody1()))) return;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btManifoldPoint& contact = manifold.getContactPoint(i);
        if (firstMoves)
            touches.push_back({manifold.getBody0(), &contact, contact.m_positionWorldOnB, contact.m_normalWorldOnB});
        else
            touches.push_back({manifold.getBody1(), &contact, contact.m_positionWorldOnA, -contact.m_normalWorldOnB});
    }
}

} // namespace engine
