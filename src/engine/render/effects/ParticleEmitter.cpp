/*
 * Simulates particles on the processor and turns them into camera-facing patches. Play sets up one
 * stream for each recipe and only notes what is owed; Advance ages and moves the particles, then
 * makes the owed ones, and Build hands the living ones to the mesh. Local recipes store particles
 * relative to the emitter and place them in Build, the others store them in world space from the
 * start.
 */
#include "engine/render/effects/ParticleEmitter.h"

#include "engine/Engine.h"
#include "engine/render/internal/EffectMesh.h"
#include "engine/render/internal/Ramp.h"

#include <algorithm>

namespace engine {
namespace {

// The limit for each stream, not for the whole emitter.
constexpr std::size_t MaxParticles = 1000;
constexpr float SizeVariation = 0.25f;

float Draw(Vec2 range) {
    return Random::Float(range.x, range.y);
}

/// Evenly spread over a cone about the forward axis.
Vec3 DirectionWithin(float degrees) {
    // Drawing the cosine evenly, rather than the angle, spreads directions evenly over the
    // sphere's surface instead of crowding them at the axis. With 180 degrees it runs from -1 to
    // 1, all around.
    const float forward = Random::Float(std::cos(Radians(degrees)), 1);
    const float around = Random::Float(0, 2 * Pi);
    // Rounding could bring the difference slightly below 0, which has no real root.
    return {Vec2(std::cos(around), std::sin(around)) * std::sqrt(std::max(1 - forward * forward, 0.0f)), forward};
}

} // namespace

REGISTER_ASSET(ParticleEffect);

void ParticleEffect::Describe(TypeInfo<ParticleEffect>& type) {
    type.Field("Burst", &ParticleEffect::Burst)
        .Field("Rate", &ParticleEffect::Rate)
        .Field("Duration", &ParticleEffect::Duration)
        .Field("Life", &ParticleEffect::Life)
        .Field("Speed", &ParticleEffect::Speed)
        .Field("Direction", &ParticleEffect::Direction)
        .Field("Spread", &ParticleEffect::Spread)
        .Field("Area", &ParticleEffect::Area)
        .Field("Gravity", &ParticleEffect::Gravity)
        .Field("Drag", &ParticleEffect::Drag)
        .Field("Local", &ParticleEffect::Local)
        .Field("Sprite", &ParticleEffect::Sprite)
        .Field("Sizes", &ParticleEffect::Sizes)
        .Field("Colors", &ParticleEffect::Colors)
        .Field("Glow", &ParticleEffect::Glow)
        .Field("Spin", &ParticleEffect::Spin)
        .Field("Stretch", &ParticleEffect::Stretch)
        .Field("With", &ParticleEffect::With);
}

REGISTER_COMPONENT(ParticleEmitter, Effect);

void ParticleEmitter::Describe(TypeInfo<ParticleEmitter>& type) {
    type.Field("Particles", &ParticleEmitter::Particles)
        .Field("Tint", &ParticleEmitter::Tint)
        .Field("PlayOnEnable", &ParticleEmitter::PlayOnEnable)
        .Field("DestroyWhenDone", &ParticleEmitter::DestroyWhenDone)
        .State("IsEmitting", &ParticleEmitter::IsEmitting)
        .State("ParticleCount", &ParticleEmitter::ParticleCount)
        .Action("Play", &ParticleEmitter::Play)
        .Action("Stop", &ParticleEmitter::Stop)
        .Action("Clear", &ParticleEmitter::Clear);
}

void ParticleEmitter::Play() {
    if (!IsRunning()) return;
    // AddStreams puts the main recipe last, so the last stream tells whether Particles has changed
    // since the streams were built. A change drops the old streams with their particles.
    if (streams.empty() || streams.back().Recipe != Particles) {
        streams.clear();
        AddStreams(Particles);
    }
    played = !streams.empty();
    for (Stream& stream : streams) {
        const ParticleEffect& recipe = *stream.Recipe;
        // Added, not set, so that several calls before the next Advance each get their burst.
        stream.Owed += static_cast<float>(recipe.Burst);
        // A recipe without a rate keeps its remaining time, so a mere burst can end. Infinity
        // stands for streaming until Stop.
        if (recipe.Rate > 0)
            stream.SecondsLeft = recipe.Duration > 0 ? recipe.Duration : std::numeric_limits<float>::infinity();
    }
}

// Leaves Owed alone, so a burst that was just asked for still appears.
void ParticleEmitter::Stop() {
    for (Stream& stream : streams) stream.SecondsLeft = 0;
}

// Removes only the particles; streams that are still running go on making new ones.
void ParticleEmitter::Clear() {
    for (Stream& stream : streams) stream.Alive.clear();
}

// Owed particles count too, otherwise an emitter would seem finished between Play and the Advance
// that makes its burst.
bool ParticleEmitter::IsEmitting() const {
    return std::any_of(streams.begin(), streams.end(),
                       [](const Stream& stream) { return stream.SecondsLeft > 0 || stream.Owed >= 1; });
}

int ParticleEmitter::ParticleCount() const {
    std::size_t count = 0;
    for (const Stream& stream : streams) count += stream.Alive.size();
    return static_cast<int>(count);
}

void ParticleEmitter::Advance(float seconds) {
    for (Stream& stream : streams) {
        const ParticleEffect& recipe = *stream.Recipe;
        const auto move = [&](Particle& particle, float time) {
            particle.Age += time;
            particle.Velocity.y -= recipe.Gravity * time;
            // Dividing, unlike subtracting a share, cannot turn the velocity around in a long
            // frame as long as the drag is not negative.
            particle.Velocity /= 1 + recipe.Drag * time;
            particle.Position += particle.Velocity * time;
            particle.Angle += particle.Spin * time;
        };
        for (Particle& particle : stream.Alive) move(particle, seconds);
        std::erase_if(stream.Alive, [](const Particle& particle) { return particle.Age >= particle.Life; });

        // Only the part of the frame in which the stream still runs earns particles. At a rate of
        // 100, a frame of 0.016 seconds adds 1.6: one is made now and 0.6 is carried over.
        const float streaming = std::min(seconds, stream.SecondsLeft);
        stream.SecondsLeft -= streaming;
        stream.Owed += recipe.Rate * streaming;
        for (; stream.Owed >= 1 && stream.Alive.size() < MaxParticles; --stream.Owed) {
            // Spread over the frame, so that a fast stream does not come in clumps.
            move(stream.Alive.emplace_back(MakeParticle(recipe)), Random::Float(0, streaming));
        }
        // Keeps the fraction for the next frame and drops whole particles that found no room under
        // the limit.
        stream.Owed = glm::fract(stream.Owed);
    }
    // Without the check of played, an emitter that waits for its first Play would destroy its
    // object at once.
    if (DestroyWhenDone && played && !IsAlive()) Object().Destroy();
}

void ParticleEmitter::Build(EffectMesh& mesh) const {
    const Transform& transform = GetTransform();
    for (const Stream& stream : streams) {
        const ParticleEffect& recipe = *stream.Recipe;
        // Only place and rotation are applied here, since MakeParticle has already worked the
        // scale into position, speed and size.
        const Vec3 origin = recipe.Local ? transform.Position() : Vec3();
        const Quat rotation = recipe.Local ? transform.Rotation() : Quat();
        for (const Particle& particle : stream.Alive) {
            const float age = particle.Age / particle.Life;
            const Patch patch{origin + rotation * particle.Position, Ramp(recipe.Sizes, age) * particle.Scale,
                              Ramp(recipe.Colors, age) * Tint, recipe.Glow, recipe.Sprite};
            // The stretch is a length along the velocity: 4 metres a second with Stretch 0.05
            // gives 0.2 metres.
            mesh.AddSprite(patch, particle.Angle, rotation * particle.Velocity * recipe.Stretch);
        }
    }
}

// IsRunning decides within Play whether this has an effect.
void ParticleEmitter::OnEnable() {
    Effect::OnEnable();
    if (PlayOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    Effect::OnDisable();
    // The streams keep their room, since an effect such as a muzzle flash is switched on and off with every shot.
    for (Stream& stream : streams) {
        stream.Alive.clear();
        stream.SecondsLeft = 0;
        stream.Owed = 0;
    }
    played = false;
}

// Companions go in first, which draws them behind and leaves the main recipe last, as Play
// expects. A recipe must not lead back to itself through With, because nothing else ends the
// recursion.
void ParticleEmitter::AddStreams(const Asset<ParticleEffect>& recipe) {
    if (!recipe) return;
    for (const Asset<ParticleEffect>& other : recipe->With) AddStreams(other);
    streams.push_back({recipe});
}

ParticleEmitter::Particle ParticleEmitter::MakeParticle(const ParticleEffect& recipe) const {
    const Transform& transform = GetTransform();
    // One factor for all directions, taken from the x scale without its sign. It is fixed when the
    // particle is made, so later scaling affects new particles only.
    const float scale = std::abs(transform.Scale().x);
    // Centres the box on the emitter.
    const Vec3 place = (Vec3{Random::Float(), Random::Float(), Random::Float()} - 0.5f) * recipe.Area * scale;
    // DirectionWithin spreads about the forward axis, so its result is turned from there to the
    // recipe's direction.
    const Vec3 way = RotationBetween(Axis::Forward, Normalized(recipe.Direction)) * DirectionWithin(recipe.Spread);
    // A local particle gets neither rotation nor position here; Build would otherwise apply them
    // twice.
    const Quat rotation = recipe.Local ? Quat() : transform.Rotation();
    return {.Position = (recipe.Local ? Vec3() : transform.Position()) + rotation * place,
            .Velocity = rotation * way * Draw(recipe.Speed) * scale,
            .Life = Draw(recipe.Life),
            .Scale = scale * Random::Float(1 - SizeVariation, 1 + SizeVariation),
            .Angle = Random::Float(0, 360),
            .Spin = Random::Float(-recipe.Spin, recipe.Spin)};
}

} // namespace engine
