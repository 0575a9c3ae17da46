/*
 * Maps a system language code to one that a given set of texts has, with English as the fallback.
 */
#include "game/framework/Language.h"

#include <algorithm>
#include <span>

namespace game::Language {
namespace {

constexpr std::string_view English = "en";

constexpr std::string_view UserMapLanguages[] = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "et", "fi", "fr", "de", "el", "he", "hu", "is", "id",
    "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro", "ru", "hr", "sk", "sl", "es", "sv", "th", "tr", "uk"};

std::string_view OneOf(std::span<const std::string_view> codes, std::string_view system) {
    const auto found = std::ranges::find(codes, system);
    // Returns the table's own view rather than the argument, so the result stays valid after the
    // caller's string is gone.
    return found == codes.end() ? English : *found;
}

} // namespace

std::string_view ForTexts(std::string_view system) {
    return OneOf(Translated, system);
}

std::string_view ForCatalogues(std::string_view system) {
    return system == "ru" ? "ru" : English;
}

std::string_view ForUserMaps(std::string_view system) {
    // Systems have several codes for Norwegian and for Serbo-Croatian.
    if (system == "nb" || system == "nn") return "no";
    if (system == "sr" || system == "bs" || system == "sh") return "hr";
    // English isn't in this table; "en" is returned through the fallback of OneOf.
    return OneOf(UserMapLanguages, system);
}

std::size_t PositionOf(std::string_view code) {
    // OneOf first replaces an unknown code with "en", so the search always succeeds: "xx" gives 0,
    // "sq" gives 2.
    return static_cast<std::size_t>(std::ranges::find(Langs, OneOf(Langs, code)) - Langs.begin());
}

} // namespace game::Language
