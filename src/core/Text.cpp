/*
 * Converts text between UTF-8, code points and UTF-16, and holds the small string tools built on
 * that. Code points are the middle form: case mapping and both UTF-16 conversions go through
 * `ToCodePoints` or `FromCodePoints`, so bad input is replaced in those two places. Searching,
 * splitting and trimming work on plain bytes instead. Number parsing trims first and then demands
 * that the whole rest be used up.
 */
#include "core/Text.h"

#include <cxxabi.h>
#include <utf8proc.h>

#include <charconv>
#include <cstdlib>
#include <memory>

namespace core {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t HighSurrogate = 0xD800;
constexpr char32_t LowSurrogate = 0xDC00;
constexpr char32_t SurrogateMask = 0xFC00;
constexpr char32_t FirstPaired = 0x10000;

// Decodes, maps each code point to one other and encodes again, so the result may differ from the
// input in bytes but not in its number of code points.
std::string MapCodePoints(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::u32string codePoints = ToCodePoints(text);
    for (char32_t& codePoint : codePoints)
        codePoint = static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(codePoint)));
    return FromCodePoints(codePoints);
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // `from_chars` takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus
    // and therefore fails instead of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end counts as failure too: "12px" gives nothing rather than 12.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    while (!text.empty()) {
        utf8proc_int32_t codePoint = 0;
        const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                             static_cast<utf8proc_ssize_t>(text.size()), &codePoint);
        codePoints += length > 0 ? static_cast<char32_t>(codePoint) : Replacement;
        // A bad sequence is skipped one byte at a time, so decoding picks up again at the next
        // good byte and the loop always moves on.
        text.remove_prefix(length > 0 ? static_cast<std::size_t>(length) : 1);
    }
    return codePoints;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string text;
    for (char32_t codePoint : codePoints) {
        // Surrogates and values above U+10FFFF have no valid UTF-8 form; `FromUtf16` relies on
        // this to replace its unpaired surrogates.
        if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(codePoint))) codePoint = Replacement;
        utf8proc_uint8_t bytes[4];
        text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes));
    }
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (char32_t codePoint : ToCodePoints(text)) {
        if (codePoint < FirstPaired) {
            units += static_cast<char16_t>(codePoint);
            continue;
        }
        // The offset above U+10000 has 20 bits, ten for each unit. U+1F600 has the offset 0xF600
        // and becomes 0xD83D, 0xDE00; the low ten bits are the same with or without the offset
        // taken off.
        units += static_cast<char16_t>(HighSurrogate + ((codePoint - FirstPaired) >> 10));
        units += static_cast<char16_t>(LowSurrogate + (codePoint & 0x3FF));
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::u32string codePoints;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        // Only a high surrogate directly followed by a low one is joined, and `++i` then skips the
        // second unit. A lone one passes through as it is.
        if ((codePoint & SurrogateMask) == HighSurrogate && i + 1 < units.size() &&
            (units[i + 1] & SurrogateMask) == LowSurrogate)
            codePoint = FirstPaired + ((codePoint - HighSurrogate) << 10) + (units[++i] - LowSurrogate);
        codePoints += codePoint;
    }
    return FromCodePoints(codePoints);
}

std::string ToValidUtf8(std::string_view text) {
    // Nearly all text is valid already, and is then copied as it stands.
    for (std::string_view rest = text; !rest.empty();) {
        utf8proc_int32_t codePoint = 0;
        const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(rest.data()),
                                             static_cast<utf8proc_ssize_t>(rest.size()), &codePoint);
        // The first bad byte sends the whole text, not just the rest, through decoding and
        // encoding.
        if (length <= 0) return FromCodePoints(ToCodePoints(text));
        rest.remove_prefix(static_cast<std::size_t>(length));
    }
    return std::string(text);
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, utf8proc_tolower);
}

std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, utf8proc_toupper);
}

// The result is a view into the caller's text and must not outlive it. Text made only of blanks
// gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    // Starting with one piece means that empty text gives one empty piece, and "a,,b" gives "a",
    // "" and "b".
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at the start for ever, so the text is then returned
    // unchanged. The search goes on behind each match, so what was put in is not searched.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string FillIn(std::string_view format, const std::vector<std::string>& values) {
    std::string result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A placeholder is exactly one character between braces, so only "{0}" to "{9}" work as
        // digits.
        const bool placeholder = format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}';
        // `values.size()` stands for no placeholder. A character below '0' wraps to a huge index,
        // and "{5}" with two values is also out of range; both are copied as written.
        const std::size_t index = placeholder ? static_cast<std::size_t>(format[i + 1] - '0') : values.size();
        if (index < values.size()) {
            result += values[index];
            i += 2;
        } else {
            result += format[i];
        }
    }
    return result;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    return Parse<std::int32_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::string TypeName(const std::type_info& type) {
    // The demangler allocates its result with `malloc`, hence `free` as the deleter. It returns
    // null on failure, and the raw name is used then.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

} // namespace core
