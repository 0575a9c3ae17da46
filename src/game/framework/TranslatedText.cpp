/*
 * Finds a key's text in the content tables, one table per language, and falls back to English,
 * then to the key itself. Only the key is ever stored: the codec writes it, and a strict read
 * checks it against English, the last table that a lookup tries.
 */
#include "game/framework/TranslatedText.h"

#include "game/framework/Translator.h"

namespace game {
namespace {

const Json* FindText(std::string_view language, std::string_view key) {
    const Json* texts = Content::Source("text", language);
    return texts ? texts->Find(key) : nullptr;
}

} // namespace

std::string TranslatedText::LastText() const {
    return In(Translator::GameLang());
}

std::string TranslatedText::In(std::string_view language) const {
    if (key.empty()) return {};
    for (const std::string_view code : {language, std::string_view("en")})
        if (const Json* text = FindText(code, key)) return text->AsString();
    Log::Error("There is no text \"{}\"", key);
    return key;
}

} // namespace game

namespace engine {

void Codec<game::TranslatedText>::Read(const Json& json, game::TranslatedText& value, const ReadContext& context) {
    value = game::TranslatedText(json.IsNull() ? std::string() : json.AsString());
    // A lenient read lets an unknown key through; `In` then logs it and shows the key.
    if (!context.Lenient && !value.IsEmpty() && !game::FindText("en", value.Key()))
        throw ContentError("text/en.json has no key \"" + value.Key() + "\"");
}

Json Codec<game::TranslatedText>::Write(const game::TranslatedText& value) {
    return value.Key();
}

} // namespace engine
