/*
 * Puts texts in the game's language into the widgets of an object, a text or a drop-down. A
 * translator makes its text once, on creation or on the first read, whichever comes first, and
 * later reads return the kept copy.
 */
#include "game/framework/Translator.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Dropdown.h"
#include "game/framework/Language.h"

namespace game {

REGISTER_COMPONENT(Translator, Component);
REGISTER_COMPONENT(TranslatedOptions, Component);

void Translator::Describe(TypeInfo<Translator>& type) {
    type.Field("Text", &Translator::Text)
        .Field("AutoBig", &Translator::AutoBig)
        .State("LastText", &Translator::LastText);
}

std::string_view Translator::GameLang() {
    return Language::ForTexts(Platform::SystemLanguage());
}

const std::string& Translator::LastText() {
    AutoUpdate();
    return *lastText;
}

void Translator::AutoUpdate() {
    // A kept text counts as done even when it is empty, so changing `Text` or `AutoBig` after this
    // has no effect.
    if (lastText) return;
    lastText = AutoBig ? ToUpper(Text.LastText()) : Text.LastText();
    if (const auto widget = Get<engine::Text>(); widget && !Text.IsEmpty()) widget->SetText(*lastText);
}

void TranslatedOptions::Describe(TypeInfo<TranslatedOptions>& type) {
    type.Field("Options", &TranslatedOptions::Options);
}

void TranslatedOptions::OnCreate() {
    std::vector<std::string> texts;
    for (const TranslatedText& option : Options) texts.push_back(option.LastText());
    if (!texts.empty()) Get<Dropdown>()->SetOptions(std::move(texts));
}

} // namespace game
