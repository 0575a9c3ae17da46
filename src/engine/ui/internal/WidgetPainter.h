#pragma once

#include "engine/ui/internal/GlyphAtlas.h"
#include "engine/ui/internal/WidgetTree.h"

namespace engine {

/// A rounded rectangle to paint, in the widget's own units.
struct RoundedBox {
    Box2 Outline;
    float Radius = 0;
    /// The colours at the outline's low and high end of `GradientAxis`.
    Color Low;
    Color High;
    int GradientAxis = 1;
    float Border = 0;
    Color BorderColor;
    /// The width over which the edge fades; at least a pixel is used.
    float Softness = 0;
    /// Leaves out this part, which something opaque will cover.
    Box2 Hidden;
    /// The part of a full turn that shows, clockwise from the top.
    float Sweep = 1;
    const gl::Texture* Texture = nullptr;
    Box2 Uv{{0, 0}, {1, 1}};
};

/// Turns graphics into triangles and draws them in as few batches as their order allows. The costly rounded-corner
/// shader only runs along the edges of large shapes, since the game must also play on a software renderer.
class WidgetPainter {
public:
    WidgetPainter();

    /// Starts a canvas. Off the screen nothing is clipped or snapped to pixels.
    void Begin(const Mat4& toClip, bool onScreen);
    /// Takes the place, clipping, opacity and highlight of what is painted next.
    void Enter(const WidgetNode& node);
    void End();

    void Paint(const RoundedBox& shape);
    void PaintGlyph(Font& font, char32_t code, Vec2 pen, float size, Color color);

    /// The nearest point that lies on whole pixels.
    Vec2 Snapped(Vec2 local) const;
    /// Above 0 while the mouse is over the widget's control, and below while that is pressed.
    float Highlight() const { return node->Highlight; }

private:
    struct Vertex {
        Vec2 Position;
        Vec2 Uv;
        std::uint32_t Fill = 0;
        std::uint32_t Border = 0;
        /// In pixels: the place from the shape's centre, and half its size.
        Vec4 Frame;
        /// In pixels: the radius and border, and the inverse of the softness.
        Vec3 Edge;
    };

    struct Brush {
        bool Rounded = false;
        const gl::Texture* Texture = nullptr;
        Box2 Clip;

        bool operator==(const Brush&) const = default;
    };

    void Use(bool rounded, const gl::Texture* texture);
    void Flush();
    std::uint32_t Pack(Color color) const;
    Vertex VertexOf(const RoundedBox& shape, Vec2 local) const;
    void AddQuad(const RoundedBox& shape, const Box2& part);
    void AddFrame(const RoundedBox& shape, const Box2& outer, const Box2& inner);
    void AddSector(const RoundedBox& shape, const Box2& outer);

    /// By whether it is rounded, plus two when it is textured.
    std::array<std::optional<gl::Program>, 4> programs;
    gl::Buffer buffer;
    gl::VertexArray vertexArray;
    GlyphAtlas atlas;
    std::vector<Vertex> vertices;
    Brush brush;
    Mat4 projection;
    bool isOnScreen = true;
    const WidgetNode* node = nullptr;
    float canvasScale = 1;
    float pixelsPerUnit = 1;
};

} // namespace engine
