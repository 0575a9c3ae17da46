#pragma once

#include "game/Game.h"

namespace game {

/// The dialog that asks for a rating, kept across scenes.
class RateUsController : public Component {
public:
    static void Describe(TypeInfo<RateUsController>& type);
    static inline Ref<RateUsController> instance;
    using Answer = std::function<void()>;

    /// Shows the dialog; each button runs its answer and hides it.
    void RateUs(Answer yes, Answer no, Answer later);
    void ClickYes() { Give(Yes); }
    void ClickNo() { Give(No); }
    void ClickLater() { Give(Later); }
    void HideMessage() { All->SetActive(false); }

    Ref<SceneObject> All;

private:
    void OnCreate() override;
    void Give(const Answer& answer);

    Answer Yes, No, Later;
};

/// Opens the rating dialog and remembers the answer.
class OpenRateUs : public Component {
public:
    static void Describe(TypeInfo<OpenRateUs>& type);

    /// Does nothing while there is no address to rate the game at.
    void Open();

    std::string GooglePlayURL;
};

} // namespace game
