#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// Text is UTF-8 everywhere. Decoding never fails: a bad byte becomes U+FFFD.
namespace core {

std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

/// "True" or "False", as flags appear in room data and log lines.
constexpr const char* BoolText(bool flag) {
    return flag ? "True" : "False";
}

/// The same text with every bad byte replaced.
std::string ToValidUtf8(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Without ASCII white space at either end.
std::string_view Trim(std::string_view text);

/// The pieces between separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

/// Replaces "{0}", "{1}", ... in a translated text. What is filled in is not searched again.
std::string FillIn(std::string_view format, const std::vector<std::string>& values);

/// A decimal number with optional sign and surrounding blanks; nothing for any other text or on overflow.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

/// The readable name of a C++ type, for messages.
std::string TypeName(const std::type_info& type);

} // namespace core
