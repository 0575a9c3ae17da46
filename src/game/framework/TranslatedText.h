#pragma once

#include "game/Game.h"

namespace game {

/// A text that exists in every language: a key into content/text. As a field it is written as that key.
class TranslatedText {
public:
    TranslatedText() = default;
    explicit TranslatedText(std::string key) : key(std::move(key)) {}

    const std::string& Key() const { return key; }
    bool IsEmpty() const { return key.empty(); }

    /// In the player's language. Empty without a key; an unknown key is logged and stands for itself.
    std::string LastText() const;
    /// In that language, or in English when it has no such text.
    std::string In(std::string_view language) const;

    bool operator==(const TranslatedText&) const = default;

private:
    std::string key;
};

/// The text of a key in the player's language, with "{0}", "{1}", ... filled in: `Translate("shop.price", 250)`.
template <class... Values>
std::string Translate(std::string key, const Values&... values) {
    return FillIn(TranslatedText(std::move(key)).LastText(), {fmt::format("{}", values)...});
}

} // namespace game

namespace engine {

VELMORA_DECLARE_CODEC(game::TranslatedText); ///< A key that the English texts lack is a mistake.

} // namespace engine
