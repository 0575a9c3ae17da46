/*
 * Collects widget shapes and glyphs as triangles and draws them whenever the shader, texture or
 * clipping has to change. A canvas is painted as Begin, then Enter before each widget's shapes,
 * then End, which draws what is left. Positions are put into canvas space as vertices are made,
 * while the projection is applied only at the draw. Large rounded shapes are split into a frame
 * for the costly shader and a plain middle.
 */
#include "engine/ui/internal/WidgetPainter.h"

#include "engine/platform/Screen.h"

#include <glm/packing.hpp>

namespace engine {
namespace {

/// In square pixels: a smaller middle is not worth a batch of its own.
constexpr float SmallestPlainMiddle = 6000;

/// A quad's two triangles, as fractions of it.
const std::array<Vec2, 6> QuadCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}};

Vec2 PointOf(const Box2& box, Vec2 fraction) {
    return glm::mix(box.Min, box.Max, fraction);
}

/// About how many pixels a unit of a canvas in the world covers, so that its glyphs and edges are filtered to suit.
float ApparentScale(const Mat4& toClip) {
    constexpr float Smallest = 0.05f;
    constexpr float Largest = 4;
    constexpr float Nearest = 0.01f;
    const float unit = glm::length(Vec2(toClip[1]) * Vec2(Screen::Size()) * 0.5f);
    // The fourth column's w belongs to the canvas's origin, and the floor keeps the divisor
    // positive when that point is at or behind the camera. If a unit spans 0.01 in clip space on a
    // screen 1080 high and w is 2, it covers 0.01 * 540 / 2 = 2.7 pixels.
    return Clamp(unit / std::max(Nearest, toClip[3].w), Smallest, Largest);
}

} // namespace

WidgetPainter::WidgetPainter() {
    vertexArray.Attribute(0, buffer, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    vertexArray.Attribute(1, buffer, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Uv));
    vertexArray.Attribute(2, buffer, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Fill));
    vertexArray.Attribute(3, buffer, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Border));
    vertexArray.Attribute(4, buffer, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Frame));
    vertexArray.Attribute(5, buffer, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Edge));
}

void WidgetPainter::Begin(const Mat4& toClip, bool onScreen) {
    // Flush reads the projection, so the canvas before must have been finished with End, or its
    // last batch would be drawn with this one.
    projection = toClip;
    isOnScreen = onScreen;
    canvasScale = onScreen ? 1 : ApparentScale(toClip);
    gl::Enable(GL_SCISSOR_TEST, onScreen);
}

void WidgetPainter::Enter(const WidgetNode& next) {
    constexpr float SmallestScale = 1e-4f;
    node = &next;
    // Kept above zero because Paint divides by it.
    pixelsPerUnit = std::max(SmallestScale, glm::length(next.Area.Up) * canvasScale);
}

void WidgetPainter::End() {
    Flush();
    gl::Enable(GL_SCISSOR_TEST, false);
}

Vec2 WidgetPainter::Snapped(Vec2 local) const {
    const WidgetArea& area = node->Area;
    const bool upright = area.Right.y == 0 && area.Right.x > 0 && area.Up.y > 0;
    return isOnScreen && upright ? area.ToLocal(glm::round(area.ToScreen(local))) : local;
}

void WidgetPainter::Use(bool rounded, const gl::Texture* texture) {
    const Brush wanted{rounded, texture, node->Clip};
    if (wanted == brush) return;
    // What has been collected belongs to the old brush, so it must be drawn before the brush
    // changes.
    Flush();
    brush = wanted;
}

void WidgetPainter::Flush() {
    if (vertices.empty()) return;
    std::optional<gl::Program>& program = programs[brush.Rounded + (brush.Texture ? 2 : 0)];
    if (!program)
        program.emplace("widget", std::string(brush.Rounded ? "#define ROUNDED\n" : "") +
                                      (brush.Texture ? "#define TEXTURED\n" : ""));
    program->Use();
    program->Set("toClip", projection);
    if (brush.Texture) brush.Texture->Bind();
    // Both corners are rounded before subtracting, so that clips which touch share a pixel edge:
    // 10.4 to 20.6 becomes 10 to 21, 11 wide, whereas rounding the size of 10.2 would lose a
    // pixel.
    const glm::ivec2 corner = glm::round(brush.Clip.Min);
    const glm::ivec2 size = glm::ivec2(glm::round(brush.Clip.Max)) - corner;
    glScissor(corner.x, corner.y, size.x, size.y);
    vertexArray.Bind();
    buffer.Upload(GL_ARRAY_BUFFER, vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    vertices.clear();
}

/// Premultiplied, with the widget's opacity and highlight.
std::uint32_t WidgetPainter::Pack(Color color) const {
    // Blends towards white for a positive highlight and towards black for a negative one: 0.1
    // turns a channel of 0.5 into 0.55, and -0.1 into 0.45.
    const Vec3 lit = glm::mix(Vec3(color.R, color.G, color.B), Vec3(node->Highlight > 0), std::abs(node->Highlight));
    return glm::packUnorm4x8(Vec4(lit, 1) * (color.A * node->Opacity));
}

WidgetPainter::Vertex WidgetPainter::VertexOf(const RoundedBox& shape, Vec2 local) const {
    const Vec2 fraction = (local - shape.Outline.Min) / shape.Outline.Size();
    const Vec2 half = shape.Outline.Size() * 0.5f;
    const std::uint32_t fill = Pack(Lerp(shape.Low, shape.High, fraction[shape.GradientAxis]));
    // The radius is held to half the shorter side: 30 on a box of 40 by 20 becomes 10. A border
    // that exists is at least a pixel wide, so thin ones do not vanish when scaled down.
    return {node->Area.ToScreen(local),
            PointOf(shape.Uv, fraction),
            fill,
            shape.Border > 0 ? Pack(shape.BorderColor) : 0,
            Vec4(local - shape.Outline.Center(), half) * pixelsPerUnit,
            {std::min({shape.Radius, half.x, half.y}) * pixelsPerUnit,
             shape.Border > 0 ? std::max(1.0f, shape.Border * pixelsPerUnit) : 0,
             1 / std::max(1.0f, shape.Softness * pixelsPerUnit)}};
}

// The part may be smaller or larger than the outline. Colours, UVs and edge distances are still
// worked out from the outline, so separate parts join up.
void WidgetPainter::AddQuad(const RoundedBox& shape, const Box2& part) {
    for (const Vec2& corner : QuadCorners) vertices.push_back(VertexOf(shape, PointOf(part, corner)));
}

/// Four mitred strips: they share whole edges with each other and with the middle, so no pixel falls between them.
void WidgetPainter::AddFrame(const RoundedBox& shape, const Box2& outer, const Box2& inner) {
    const std::array<Vec2, 5> ring{{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}};
    // A strip runs from one corner of the ring to the next; the quad's y chooses the outer or
    // inner box. The first corner is repeated at the end to close the ring.
    for (std::size_t side = 0; side + 1 < ring.size(); ++side)
        for (const Vec2& corner : QuadCorners)
            vertices.push_back(VertexOf(shape, PointOf(corner.y > 0 ? inner : outer, ring[side + (corner.x > 0)])));
}

void WidgetPainter::AddSector(const RoundedBox& shape, const Box2& outer) {
    constexpr float Eighth = 0.125f;
    const auto rimAt = [&](float turn) {
        const Vec2 way(std::sin(turn * 2 * Pi), std::cos(turn * 2 * Pi));
        // Dividing by the larger component pushes the direction out to the box's edge: an eighth
        // of a turn lands exactly on a corner. Steps of an eighth therefore never cut a corner
        // off, and a sweep of 0.3 takes three triangles, the last one ending at 0.3.
        return VertexOf(shape, PointOf(outer, 0.5f + 0.5f * way / std::max(std::abs(way.x), std::abs(way.y))));
    };
    for (float turn = 0; turn < shape.Sweep; turn += Eighth)
        vertices.insert(vertices.end(),
                        {VertexOf(shape, outer.Center()), rimAt(turn), rimAt(std::min(turn + Eighth, shape.Sweep))});
}

void WidgetPainter::Paint(const RoundedBox& shape) {
    if (shape.Outline.IsEmpty()) return;
    const bool rounded = shape.Radius > 0 || shape.Border > 0 || shape.Softness > 0 || node->Area.Right.y != 0;
    // The edge fades outwards too, so the geometry is grown by half the softness, or by a pixel if
    // that is more.
    const float fade = rounded ? std::max(shape.Softness / 2, 1 / pixelsPerUnit) : 0;
    const Box2 outer = shape.Outline.Grown(fade);
    Use(rounded, shape.Texture);
    if (shape.Sweep < 1) return AddSector(shape, outer);
    if (!rounded) return AddQuad(shape, outer);
    if (!shape.Hidden.IsEmpty()) return AddFrame(shape, outer, shape.Hidden.Intersection(outer));

    // A corner's arc reaches in along the diagonal by under a third of its radius.
    const Box2 middle = shape.Outline.Grown(-(shape.Radius / 3 + shape.Border + fade));
    if (middle.IsEmpty() || middle.Size().x * middle.Size().y * pixelsPerUnit * pixelsPerUnit < SmallestPlainMiddle)
        return AddQuad(shape, outer);
    AddFrame(shape, outer, middle);
    // With no fill, as for a bare border, the middle has nothing to show.
    if (shape.Low.A <= 0 && shape.High.A <= 0) return;
    Use(false, shape.Texture);
    AddQuad(shape, middle);
}

void WidgetPainter::PaintGlyph(Font& font, char32_t code, Vec2 pen, float size, Color color) {
    Use(false, &atlas.Texture());
    const GlyphAtlas::Entry* glyph = atlas.Find(font, code, size * pixelsPerUnit);
    if (!glyph) {
        // Vertices already collected hold UVs into the atlas, so they must be drawn before it is
        // cleared. If the emptied atlas cannot supply the glyph either, it is skipped.
        Flush();
        atlas.Clear();
        glyph = atlas.Find(font, code, size * pixelsPerUnit);
        if (!glyph) return;
    }
    const std::uint32_t fill = Pack(color);
    for (const Vec2& corner : QuadCorners)
        vertices.push_back(
            {node->Area.ToScreen(pen + PointOf(glyph->Place, corner) * size), PointOf(glyph->Uv, corner), fill});
}

} // namespace engine
