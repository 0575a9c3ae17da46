#pragma once

#include "core/Bytes.h"
#include "core/Color.h"
#include "core/Math.h"

#include <optional>
#include <string>

namespace engine {

using namespace core;

/// Four bytes: red, green, blue, alpha.
using Rgba = glm::vec<4, std::uint8_t>;

inline Vec4 ToVector(Color color) {
    return {color.R, color.G, color.B, color.A};
}

/// Each channel is clamped to 0..1.
inline Rgba ToRgba(Vec4 color) {
    return Rgba(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// Pixels in memory, bottom row first.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(glm::ivec2 size) : size(size), pixels(static_cast<std::size_t>(size.x) * size.y) {}

    /// Reads PNG or JPEG. Nothing for other or broken data, and for more than `maxPixels`, which is checked first.
    static std::optional<Bitmap> Decode(ByteView bytes, int maxPixels);

    /// Both throw `FileError`.
    Bytes EncodePng() const;
    void SavePng(const std::string& path) const;

    glm::ivec2 Size() const { return size; }
    Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * size.x + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size.x + x]; }
    Rgba* Data() { return pixels.data(); }
    const Rgba* Data() const { return pixels.data(); }

    /// Multiplies the colours by their alpha.
    void Premultiply();
    void Blur(int radius);
    /// Half as wide and high.
    Bitmap Halved() const;

private:
    glm::ivec2 size;
    std::vector<Rgba> pixels;
};

} // namespace engine
