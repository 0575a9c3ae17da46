#pragma once

#include "engine/content/Content.h"
#include "engine/render/Bitmap.h"

namespace engine {

namespace gl {
class Texture;
}

enum class TexturePattern {
    Noise,
    Planks,
    Brick,
    Tile,
    Checker,
    Stripes,
    Cells,
    Blotches,
    Grass,
    Waves,
    Gradient,
    Radial
};

/// A seamless pattern made from a recipe. Models wear it by size in metres, so nobody writes texture coordinates.
struct Texture {
    static constexpr std::string_view Folder = "textures";
    static void Describe(TypeInfo<Texture>& type);
    void Finish() const;

    /// The pattern with straight alpha.
    Bitmap Paint(glm::ivec2 size) const;
    /// Made on first use. Needs a window.
    const gl::Texture& Uploaded() const;

    TexturePattern Pattern = TexturePattern::Noise;
    /// The shades that the pattern ranges over. Light greys leave the hue to the material or the part.
    std::vector<Color> Colors{{0.85f, 0.85f, 0.85f}, {}};
    /// The joints of planks, bricks, tiles and cells.
    Color Joint{0.6f, 0.6f, 0.6f};
    /// In metres.
    float JointWidth = 0.02f;
    /// Metres after which the pattern repeats.
    float Size = 2;
    /// Features across and up, in one repeat.
    Vec2 Count{4};
    /// The strength of fine noise over everything.
    float Grain = 0.03f;
    int Seed = 0;

private:
    mutable std::shared_ptr<gl::Texture> uploaded;
};

} // namespace engine
