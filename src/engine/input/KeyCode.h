#pragma once

#include "engine/content/Codec.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A key by its place on a US keyboard, or a mouse button. The numbers reach the save record and must not change.
enum class KeyCode {
    // clang-format off
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Quote = 39, Comma = 44, Minus, Period, Slash,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59, Equals = 61, LeftBracket = 91, Backslash, RightBracket, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127, KeypadEnter = 271, UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    CapsLock = 301, RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4,
    // clang-format on
};

/// Every key code is below this.
constexpr int KeyCodeCount = 328;

constexpr bool IsMouseButton(KeyCode key) {
    return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4;
}

/// The name as spelled above, such as "LeftShift"; the number for a code that has none.
std::string KeyName(KeyCode key);
std::optional<KeyCode> ParseKey(std::string_view name);

VELMORA_DECLARE_CODEC(KeyCode); ///< By name or by number.

} // namespace engine
