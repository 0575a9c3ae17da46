#pragma once

#include "game/framework/TranslatedText.h"

namespace engine {
class Animator;
class AudioSource;
class Sound;
class Text;
} // namespace engine

namespace game {

/// One line of a round's coin reward.
struct MoneySystem_Text {
    static void Describe(TypeInfo<MoneySystem_Text>& type);

    float MoneyCount = 0;
    TranslatedText TextInfo;
    /// One of these is shown.
    std::vector<TranslatedText> Description;
};

/// A line that has been counted.
class MoneySystem_Pool_Base : public Component {
public:
    static void Describe(TypeInfo<MoneySystem_Pool_Base>& type);

    /// Shows the line at the top of the list.
    void Prepare(const MoneySystem_Text& line);

    Ref<Text> MoneyText, TextInfo;
};

/// Presents a round's rewards one after another, and credits each as its count begins.
class MoneySystem_Base : public Component {
public:
    static void Describe(TypeInfo<MoneySystem_Base>& type);

    static inline Ref<MoneySystem_Base> instance;

    /// Gives the planned length in seconds. An empty list shows nothing.
    float ShowMoneyInfo(std::vector<MoneySystem_Text> lines, std::function<void()> onEnd = {});
    /// Hides the panel; the remaining lines are still credited.
    void StopShowNaw() { All->SetActive(false); }

    Ref<SceneObject> All;
    Ref<Text> Main_MoneyCount, Main_TextInfo, Main_DescriptionInfo;
    /// The template of a row, and where the rows go.
    Ref<MoneySystem_Pool_Base> Default;
    Ref<SceneObject> Parrent;
    Ref<Animator> AnimatorSystem;
    Ref<AudioSource> Source;
    Asset<Sound> ShowClip, ExitClip, MoneyAddClip, EndMoneyAddClip;

private:
    void OnCreate() override;
    Routine StartShow(std::vector<MoneySystem_Text> lines, std::function<void()> onEnd);
    Routine Count(float from, float amount);
    void ShowLine(const MoneySystem_Text& line);
    void UpdateMainMoneyShow(double value);

    std::vector<Ref<MoneySystem_Pool_Base>> Pool;
};

} // namespace game
