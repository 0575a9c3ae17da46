/*
 * Checks that the translations agree with each other, that each rule picks a supported language,
 * and that a Translator keeps its text. The language is chosen through the LC_ALL variable, which
 * Speak sets for the whole process.
 */
#include "game/framework/Translator.h"
#include "engine/ui/Text.h"
#include "game/framework/Language.h"
#include "support/EngineTest.h"

#include <map>
#include <set>

using namespace game;

namespace {

class Translation : public support::EngineTest {
protected:
    // The variable would otherwise outlive the test and change the language of later ones.
    ~Translation() override { unsetenv("LC_ALL"); }
    static void Speak(const char* locale) { setenv("LC_ALL", locale, 1); }
};

/// For each key, the "{0}" marks of its text.
std::map<std::string, std::set<std::string>> PlaceholdersOf(std::string_view language) {
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& [key, json] : Content::Source("text", language)->Members()) {
        const std::string& text = json.AsString();
        EXPECT_FALSE(text.empty()) << language << ": " << key;
        // Creates the entry even for a text without marks, so the comparison covers every key. As
        // a set, it ignores the order and repetition of marks, which may differ between languages.
        std::set<std::string>& marks = keys[key];
        for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
            marks.insert(text.substr(at, text.find('}', at) - at + 1));
    }
    return keys;
}

} // namespace

TEST_F(Translation, EveryLanguageHoldsTheSameKeysAndPlaceholders) {
    ASSERT_THAT(Content::Names("text"), testing::UnorderedElementsAreArray(Language::Translated));
    const auto english = PlaceholdersOf("en");
    for (const std::string_view language : Language::Translated)
        EXPECT_THAT(PlaceholdersOf(language), testing::ContainerEq(english)) << language;
}

TEST_F(Translation, EachRuleChoosesAmongItsOwnLanguages) {
    // The columns are the system language and the choices for texts, catalogues and user maps.
    // Japanese has texts but no catalogue, so that falls back to English; "nb" becomes "no" for
    // user maps only.
    const std::array<std::string_view, 4> cases[] = {{"pl", "en", "en", "pl"}, {"ru", "ru", "ru", "ru"},
                                                     {"ja", "ja", "en", "ja"}, {"vi", "en", "en", "en"},
                                                     {"nb", "en", "en", "no"}, {"", "en", "en", "en"}};
    for (const auto& [system, texts, catalogues, userMaps] : cases) {
        EXPECT_EQ(Language::ForTexts(system), texts);
        EXPECT_EQ(Language::ForCatalogues(system), catalogues);
        EXPECT_EQ(Language::ForUserMaps(system), userMaps);
    }
    EXPECT_EQ(Language::PositionOf("pl"), 42u);
}

TEST_F(Translation, ATranslatorChoosesOnceEvenBeforeItsObjectIsCreated) {
    Speak("ru_RU.UTF-8");
    const auto label =
        Spawn(R"({"active": false, "Text": {}, "Translator": {"Text": "common.back", "AutoBig": true}})");
    // The text is already chosen while the object is inactive. Activating it after the switch to
    // German must not choose again, whereas a direct Translate call follows the new language.
    EXPECT_EQ(label->Get<Translator>()->LastText(), "НАЗАД");
    Speak("de_DE.UTF-8");
    label->SetActive(true);
    EXPECT_EQ(label->Get<Text>()->GetText(), "НАЗАД");
    EXPECT_EQ(Translate("common.back"), "Zurück");
}

TEST_F(Translation, AMissingKeyIsAMistakeInContent) {
    EXPECT_THROW(Spawn(R"({"Translator": {"Text": "no.such.key"}})"), ContentError);
    EXPECT_EQ(Translate("no.such.key"), "no.such.key");
    // One line for both attempts together.
    EXPECT_EQ(log.Count("There is no text"), 1);
}
