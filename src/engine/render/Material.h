#pragma once

#include "engine/render/Texture.h"

namespace engine {

enum class Blending { Opaque, Alpha, Additive };

/// How a surface looks. Its colour, its texture and the colour of the model's part are multiplied.
struct Material {
    static constexpr std::string_view Folder = "materials";
    static void Describe(TypeInfo<Material>& type);
    void Finish();

    /// White and matt: what a part without a material wears.
    static const Asset<Material>& Plain();

    /// The name in content, which a copy keeps. Empty for a recipe written in place.
    std::string Name() const;
    /// A copy that can be changed and given to renderers.
    std::shared_ptr<Material> Copy() const;

    /// An alpha below 1 in content makes an opaque material blend.
    core::Color Color;
    Asset<engine::Texture> Texture;
    Blending Blend = Blending::Opaque;
    /// From 0, lit like anything else, to 1, unlit: always at its full colour.
    float Glow = 0;
    /// The strength of the sun's highlight.
    float Gloss = 0;
    bool TwoSided = false;
    bool Fog = true;
    /// Texture repeats a second, for water and conveyors.
    Vec2 Scroll;

    // These two may be animated on a shared material, and then move on everything that wears it.
    mutable Vec2 TextureOffset;
    mutable Vec2 TextureScale{1};

private:
    std::string copiedName;
};

} // namespace engine
