#pragma once

#include "core/Bytes.h"
#include "game/Game.h"
#include "network/Arguments.h"

namespace game {

namespace MonoExtensions {

/// "#RRGGBB"; each channel is truncated, not rounded or clamped.
std::string ColorToHex(Color color);
/// The same bytes, red lowest and alpha highest.
std::uint32_t GetColor32(Color color);

/// Not clamped.
float TimeLerp(double min, double max, double progress);
Vec3 TimeLerp(Vec3 min, Vec3 max, double progress);

/// Minutes and two-digit seconds, the whole time rounded to a second: "1:05"; never negative.
std::string getTime(float time);

/// One value for each byte.
Arguments convertArray(ByteView b);

/// Boolean preferences, stored as 0 or 1 under the key followed by "B".
bool GetBool(std::string_view Key, bool Default = false);
void SetBool(std::string_view Key, bool Value);

} // namespace MonoExtensions

namespace ExtendMethods {

/// A 64-bit hash over the text's UTF-16 units; 0 for the empty text.
std::uint64_t CalculateSum(std::string_view text);
/// The hash of the number's decimal text.
std::uint64_t CalculateSum(std::uint64_t value);

} // namespace ExtendMethods

} // namespace game
