#pragma once

#include <array>
#include <string>
#include <string_view>

/// Which language a text is shown in. There is no setting: it follows the system's ISO 639-1 code.
namespace game::Language {

/// Every language that a list of names can hold, in the order of such lists.
inline constexpr std::array<std::string_view, 63> Langs{
    "en", "ru", "sq", "ar", "hy", "az", "af", "eu", "be", "bg", "bs", "cy", "vi", "hu", "ht", "gl",
    "nl", "el", "ka", "da", "he", "id", "ga", "it", "is", "es", "ca", "kk", "ky", "zh", "ko", "la",
    "lv", "lt", "mg", "ms", "mt", "mk", "mn", "de", "no", "fa", "pl", "pt", "ro", "sr", "sk", "sl",
    "sw", "tg", "th", "tl", "tt", "tr", "uz", "uk", "fi", "fr", "hr", "cs", "sv", "et", "ja"};

/// The languages that content/text holds.
inline constexpr std::array<std::string_view, 10> Translated{"en", "de", "es", "fr", "it",
                                                             "ja", "ko", "pt", "ru", "zh"};

/// For the game's own texts: one of `Translated`.
std::string_view ForTexts(std::string_view system);
/// For the names of the game's modes and maps: Russian or English.
std::string_view ForCatalogues(std::string_view system);
/// For the names of maps made by players.
std::string_view ForUserMaps(std::string_view system);

/// The place of a code in `Langs`; that of English for any other.
std::size_t PositionOf(std::string_view code);

} // namespace game::Language
