#pragma once

#include "game/framework/TranslatedText.h"

namespace game {

/// Puts a text in the player's language into the text widget of its object, once, and keeps it for code to read.
/// Without a key it leaves the widget alone.
class Translator : public Component {
public:
    static void Describe(TypeInfo<Translator>& type);

    /// The language of the game's texts, such as "en".
    static std::string_view GameLang();
    static std::string_view Lang() { return GameLang(); }

    /// Also works before the object has been created.
    const std::string& LastText();

    TranslatedText Text;
    /// Shows the text in upper case.
    bool AutoBig = false;

private:
    void OnCreate() override { AutoUpdate(); }
    void AutoUpdate();

    std::optional<std::string> lastText;
};

/// Gives the drop-down of its object options in the player's language.
class TranslatedOptions : public Component {
public:
    static void Describe(TypeInfo<TranslatedOptions>& type);

    /// With none, the drop-down keeps its own.
    std::vector<TranslatedText> Options;

private:
    void OnCreate() override;
};

} // namespace game
