#pragma once

#include "game/Game.h"

#include <deque>

namespace engine {
class PolyLine;
class RigidBody;
} // namespace engine

namespace game {

// Components that show how a ball moves.

/// Turns its object as a ball that rolls the way the object travels. Its parent must not turn.
class RollingBall : public Component {
public:
    static void Describe(TypeInfo<RollingBall>& type);

    float Radius = 0.5f;

private:
    void OnStart() override { lastPosition = GetTransform().Position(); }
    void OnLateUpdate() override;

    Vec3 lastPosition;
};

/// A place that a trail has passed, and when.
struct TrailVertex {
    Vec3 position;
    double Time = 0;
};

/// Draws the line on its object along the way that a transform has come.
class TrailController : public Component {
public:
    static void Describe(TypeInfo<TrailController>& type);

    Ref<Transform> tr;
    /// The least distance between two points.
    float MaxDistance = 0.1f;
    float LifeTime = 1;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<PolyLine> Trail;
    std::deque<TrailVertex> PositionList;
    Vec3 beforePosition;
};

/// Points a transform's x axis along a body's motion.
class RotateToForceDirection : public Component {
public:
    static void Describe(TypeInfo<RotateToForceDirection>& type);

    Ref<Transform> tr;
    Ref<RigidBody> rg;
    /// The angles at rest.
    Vec3 DefaultRotation;

private:
    void OnLateUpdate() override;

    bool RotationOnDefault = false;
};

} // namespace game
