#pragma once

#include "engine/render/effects/Effect.h"

namespace engine {

/// A ribbon through points: a laser, an aiming line, a rope.
class PolyLine : public Effect {
public:
    static void Describe(TypeInfo<PolyLine>& type);

    void Build(EffectMesh& mesh) const override;

    std::vector<Vec3> Points;
    /// Whether the points move with the object, or are places in the world.
    bool Local = false;
    /// Both are spread evenly from the first point to the last.
    std::vector<float> Widths{0.05f};
    std::vector<Color> Colors;
    /// From 0, lit and covering, to 1, pure added light.
    float Glow = 0;
    engine::Sprite Sprite = engine::Sprite::Disc;
};

/// A ribbon along the way that its object has come. Widths and colours run from the object to the tail.
class MotionTrail : public PolyLine {
public:
    static void Describe(TypeInfo<MotionTrail>& type);

    void Advance(float seconds) override;
    /// Call it after a teleport.
    void Clear();

    /// How long the trail lingers.
    float Seconds = 0.6f;
    /// The least distance between its points.
    float Spacing = 0.15f;

private:
    void OnDisable() override;

    std::vector<float> ages;
};

} // namespace engine
