/*
 * Small conversions for colours, interpolation, clock text, stored flags and text hashes; only
 * GetBool and SetBool touch the preferences.
 */
#include "game/framework/MonoExtensions.h"

#include "engine/platform/Preferences.h"

#include <algorithm>

namespace game {
namespace {

std::uint32_t ChannelByte(float channel) {
    // The narrowing cast keeps the low eight bits: 0.5 gives 127, while 1.5 gives 382, which wraps
    // to 126.
    return static_cast<std::uint8_t>(TruncateToInt(channel * 255));
}

} // namespace

std::string MonoExtensions::ColorToHex(Color color) {
    return fmt::format("#{:02X}{:02X}{:02X}", ChannelByte(color.R), ChannelByte(color.G), ChannelByte(color.B));
}

std::uint32_t MonoExtensions::GetColor32(Color color) {
    // ChannelByte returns 32 unsigned bits, so alpha can be shifted by 24 without overflowing a
    // signed int.
    return ChannelByte(color.R) | ChannelByte(color.G) << 8 | ChannelByte(color.B) << 16 | ChannelByte(color.A) << 24;
}

float MonoExtensions::TimeLerp(double min, double max, double progress) {
    return static_cast<float>(min + (max - min) * progress);
}

Vec3 MonoExtensions::TimeLerp(Vec3 min, Vec3 max, double progress) {
    return min + (max - min) * static_cast<float>(progress);
}

std::string MonoExtensions::getTime(float time) {
    // Rounding the whole time first keeps 59.6 s from reading "0:60"; a clock that has run out reads "0:00".
    const int seconds = std::max(0, RoundToInt(time));
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

Arguments MonoExtensions::convertArray(ByteView b) {
    return Arguments(b.begin(), b.end());
}

bool MonoExtensions::GetBool(std::string_view Key, bool Default) {
    // Any stored number but 0 reads as true. The suffix must match the one in SetBool: "Music" is
    // held under "MusicB".
    return Preferences::GetInt(std::string(Key) + "B", Default ? 1 : 0) != 0;
}

void MonoExtensions::SetBool(std::string_view Key, bool Value) {
    Preferences::SetInt(std::string(Key) + "B", Value ? 1 : 0);
}

std::uint64_t ExtendMethods::CalculateSum(std::string_view text) {
    constexpr std::uint64_t Seed = 3074457345618258791;
    constexpr std::uint64_t Factor = 3074457345618258799;
    if (text.empty()) return 0;
    std::uint64_t hash = Seed;
    // Adding before multiplying makes the order of the units matter, and the product wraps modulo
    // 2^64. A character outside the basic plane counts as two units.
    for (char16_t unit : ToUtf16(text)) hash = (hash + unit) * Factor;
    return hash;
}

std::uint64_t ExtendMethods::CalculateSum(std::uint64_t value) {
    // The number 0 is hashed as the text "0", so it doesn't give the 0 of the empty text.
    return CalculateSum(std::to_string(value));
}

} // namespace game
