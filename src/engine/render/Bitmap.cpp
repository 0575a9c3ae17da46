#include "engine/render/Bitmap.h"

#include "core/Files.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::size_t MaxFileBytes = 64 << 20;
/// Devices refuse textures much wider or higher than this.
constexpr std::uint32_t MaxSide = 4096;

std::uint32_t BigEndian(ByteView bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes.subspan(at, count)) value = value << 8 | byte;
    return value;
}

bool IsJpeg(ByteView bytes) {
    return bytes.size() > 2 && bytes[0] == 0xff && bytes[1] == 0xd8;
}

/// The size that the file announces, read before a decoder can allocate for it; zero when there is none.
glm::uvec2 AnnouncedSize(ByteView bytes) {
    constexpr std::string_view PngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    if (bytes.size() >= PngStart.size() + 8 && std::memcmp(bytes.data(), PngStart.data(), PngStart.size()) == 0)
        return {BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
    if (!IsJpeg(bytes)) return {};
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == 0xff;) {
        const std::uint8_t marker = bytes[at + 1];
        const bool startsFrame = (marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startsFrame) return {BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        // A decoder would step over a marker without a length, and so find a frame that this walk does not.
        if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xda)) break;
        at += marker == 0xff ? 1 : 2 + BigEndian(bytes, at + 2, 2);
    }
    return {};
}

/// Rows are counted from the bottom.
void* RowOf(const SDL_Surface& surface, int y) {
    return static_cast<char*>(surface.pixels) + static_cast<std::ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

/// Averages along rows and swaps rows with columns, so that two calls blur both ways.
Bitmap BlurredAndTransposed(const Bitmap& from, int radius) {
    const glm::ivec2 size = from.Size();
    Bitmap to({size.y, size.x});
    for (int y = 0; y < size.y; ++y) {
        const auto at = [&](int x) { return glm::ivec4(from.At(std::clamp(x, 0, size.x - 1), y)); };
        glm::ivec4 sum(radius);
        for (int x = -radius; x <= radius; ++x) sum += at(x);
        for (int x = 0; x < size.x; ++x) {
            to.At(y, x) = Rgba(sum / (2 * radius + 1));
            sum += at(x + radius + 1) - at(x - radius);
        }
    }
    return to;
}

} // namespace

std::optional<Bitmap> Bitmap::Decode(ByteView bytes, int maxPixels) {
    const glm::uvec2 size = AnnouncedSize(bytes);
    if (size.x == 0 || size.y == 0 || size.x > MaxSide || size.y > MaxSide) return std::nullopt;
    if (static_cast<int>(size.x * size.y) > maxPixels || bytes.size() > MaxFileBytes) return std::nullopt;

    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    const Surface decoded(IsJpeg(bytes) ? IMG_LoadJPG_RW(stream) : IMG_LoadPNG_RW(stream), SDL_FreeSurface);
    SDL_RWclose(stream);
    if (!decoded) return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return std::nullopt;

    Bitmap bitmap({rgba->w, rgba->h});
    for (int y = 0; y < rgba->h; ++y) std::copy_n(static_cast<const Rgba*>(RowOf(*rgba, y)), rgba->w, &bitmap.At(0, y));
    return bitmap;
}

Bytes Bitmap::EncodePng() const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    for (int y = 0; surface && y < size.y; ++y) std::copy_n(&At(0, y), size.x, static_cast<Rgba*>(RowOf(*surface, y)));
    // More than even pixels that do not compress at all can take.
    Bytes png(pixels.size() * sizeof(Rgba) * 2 + 1024);
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromMem(png.data(), static_cast<int>(png.size())), SDL_RWclose);
    if (!surface || !stream || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0)
        throw FileError(std::string("Cannot encode a picture: ") + SDL_GetError());
    png.resize(static_cast<std::size_t>(SDL_RWtell(stream.get())));
    return png;
}

void Bitmap::SavePng(const std::string& path) const {
    const Bytes png = EncodePng();
    Files::Replace(path, {reinterpret_cast<const char*>(png.data()), png.size()});
}

void Bitmap::Premultiply() {
    for (Rgba& pixel : pixels) pixel = Rgba((glm::ivec3(pixel) * int{pixel.a} + 127) / 255, pixel.a);
}

void Bitmap::Blur(int radius) {
    // Two box blurs each way are close to a bell curve.
    for (int pass = 0; pass < 4 && radius > 0; ++pass) *this = BlurredAndTransposed(*this, (radius + 1) / 2);
}

Bitmap Bitmap::Halved() const {
    Bitmap half(size / 2);
    for (int y = 0; y < half.size.y; ++y) {
        for (int x = 0; x < half.size.x; ++x) {
            glm::ivec4 sum(2);
            for (int corner = 0; corner < 4; ++corner) sum += glm::ivec4(At(x * 2 + corner % 2, y * 2 + corner / 2));
            half.At(x, y) = Rgba(sum / 4);
        }
    }
    return half;
}

} // namespace engine
