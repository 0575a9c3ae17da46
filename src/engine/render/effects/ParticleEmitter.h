#pragma once

#include "engine/content/Content.h"
#include "engine/render/effects/Effect.h"

namespace engine {

/// A recipe for particles. A `Vec2` is a range from which each particle draws its value.
struct ParticleEffect {
    static constexpr std::string_view Folder = "particles";
    static void Describe(TypeInfo<ParticleEffect>& type);

    /// Particles made at once on `Play`.
    int Burst = 0;
    /// Particles a second after that, for `Duration` seconds; with 0, until stopped.
    float Rate = 0;
    float Duration = 0;

    Vec2 Life{1};
    Vec2 Speed{1};
    /// In the emitter's space.
    Vec3 Direction{0, 0, 1};
    /// Degrees away from the direction; 180 is all around.
    float Spread = 20;
    /// The size of the box that particles begin in.
    Vec3 Area;
    /// Downward acceleration; smoke has a negative one.
    float Gravity = 0;
    float Drag = 0;
    /// Whether particles move with the emitter once they are made.
    bool Local = false;

    engine::Sprite Sprite = engine::Sprite::Soft;
    /// Both are spread evenly over a particle's life.
    std::vector<float> Sizes{0.2f};
    std::vector<Color> Colors{{}, {1, 1, 1, 0}};
    /// From 0, lit and covering, to 1, pure added light.
    float Glow = 0;
    /// Degrees a second at most, either way.
    float Spin = 0;
    /// Draws a particle out over the way it goes in that many seconds.
    float Stretch = 0;

    /// Further effects that play together with this one, drawn behind it.
    std::vector<Asset<ParticleEffect>> With;
};

/// Plays a particle effect along its object's forward axis, at its object's scale.
class ParticleEmitter : public Effect {
public:
    static void Describe(TypeInfo<ParticleEmitter>& type);

    /// Makes the bursts and starts the streams. Particles of earlier calls live on.
    void Play();
    /// Ends the streams and lets their particles live out.
    void Stop();
    void Clear();

    bool IsEmitting() const;
    /// Emitting, or with particles left.
    bool IsAlive() const { return IsEmitting() || ParticleCount() > 0; }
    int ParticleCount() const;

    void Advance(float seconds) override;
    void Build(EffectMesh& mesh) const override;

    Asset<ParticleEffect> Particles;
    Color Tint;
    bool PlayOnEnable = true;
    /// Destroys the object once it has played and its last particle is gone.
    bool DestroyWhenDone = false;

private:
    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        float Age = 0;
        float Life = 1;
        float Scale = 1;
        float Angle = 0;
        float Spin = 0;
    };

    /// One recipe at work.
    struct Stream {
        Asset<ParticleEffect> Recipe;
        std::vector<Particle> Alive;
        /// Particles that are due; they are made once the frame has put the emitter in its place.
        float Owed = 0;
        float SecondsLeft = 0;
    };

    /// Whether it has played since it was last enabled.
    bool played = false;

    void OnEnable() override;
    void OnDisable() override;
    void AddStreams(const Asset<ParticleEffect>& recipe);
    Particle MakeParticle(const ParticleEffect& recipe) const;

    std::vector<Stream> streams;
};

} // namespace engine
