#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace engine {

/// A running body. Its component holds the truth between steps: this hands it to Bullet and takes the result back.
class BodyProxy final : public Occupant {
public:
    BodyProxy(RigidBody& owner, CollisionSpace& space);
    ~BodyProxy();

    bool IsDynamic() const { return !Owner.IsKinematic; }

    /// Takes over a position or a rotation that other code has given the transform.
    void NoticeMoves();
    /// Puts the transform between the last two steps.
    void Show(float fraction);

    /// Before a step, once `Colliders` is filled.
    void Prepare(float seconds, Vec3 gravity);
    /// In how many advances this body would like the step to be taken, so as to pass through nothing.
    int AdvancesWanted(float seconds) const;
    /// After each advance. A mesh has no inside, so a body whose centre were pressed through it would fall for good.
    void StayOutsideMeshes();
    /// After a step.
    void Finish();

    ColliderProxy& Part(int index) override;
    int Layer() const override { return layer; }

    RigidBody& Owner;
    /// The solid colliders that belong to the body; only valid during a step.
    std::vector<ColliderProxy*> Colliders;

private:
    struct Pose {
        Vec3 Position;
        Quat Rotation;
    };
    struct Piece {
        std::shared_ptr<btCollisionShape> Shape;
        btTransform Offset;
    };

    btTransform OffsetOf(const ColliderProxy& collider) const;
    bool HasSamePieces() const;
    void Assemble();
    void Place();
    void PushMass();
    void PushMotion(float seconds, Vec3 gravity);

    CollisionSpace& space;
    std::vector<Piece> pieces;
    std::unique_ptr<btCompoundShape> shape;
    btRigidBody object{1, nullptr, nullptr};
    /// Where the last advance began.
    btTransform advancedFrom = btTransform::getIdentity();
    /// Half the thinnest extent.
    btScalar thickness = 1;
    int layer = 0;
    Pose previous;
    Pose current;
    /// What the transform was left at, to tell other code's moves from our own.
    Pose shown;
    bool displaced = true;
};

} // namespace engine
