#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/effects/Effect.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/View.h"

namespace engine {

struct Lighting;

/// A particle, or one point of a ribbon.
struct Patch {
    Vec3 Position;
    float Size;
    core::Color Color;
    float Glow;
    engine::Sprite Sprite;
};

/// Gathers all the effects that a view sees into one draw.
class EffectMesh {
public:
    EffectMesh();

    /// Expects the blended state.
    void Draw(std::span<Effect* const> effects, const View& seenFrom, const Lighting& lighting, DrawCounts& counts);

    /// Turned by `degrees`, unless it is drawn out along `stretch`.
    void AddSprite(const Patch& patch, float degrees, Vec3 stretch);
    /// `way` is the ribbon's direction there. All but its first point are `joined` to the one before.
    void AddRibbonPoint(const Patch& patch, Vec3 way, bool joined);

private:
    struct Vertex {
        Vec3 Position;
        Vec2 Uv;
        Rgba Color;
    };

    /// Adds the two vertices on either side of `center`, at height `v` of the sprite.
    void AddPair(const Patch& patch, Vec3 center, Vec3 side, float v, bool joined);

    gl::Program program{"Effect"};
    gl::Texture sprites;
    gl::VertexArray layout;
    gl::Buffer vertexBuffer;
    gl::Buffer indexBuffer;

    View view;
    /// What lights the effects that do not glow.
    Vec3 light;
    std::vector<std::pair<float, const Effect*>> sorted;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

} // namespace engine
