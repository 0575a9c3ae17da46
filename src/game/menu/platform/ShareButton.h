#pragma once

#include "game/framework/TranslatedText.h"

namespace game {

/// Shares a recommendation with the game's store address. Its object hides while there is none.
class ShareButton : public Component {
public:
    static void Describe(TypeInfo<ShareButton>& type);

    /// Ignored while a share is under way.
    void Share();

    /// The message, and the title that is shown with it.
    TranslatedText Text, ShareIt;

private:
    void OnCreate() override;
    Routine Prepare();

    RoutineHandle Progress;
};

/// Opens an address in the browser. Its object hides while there is none.
class OpenURL : public Component {
public:
    static void Describe(TypeInfo<OpenURL>& type);

    void Open();

    std::string URL;

private:
    void OnCreate() override { Object().SetActive(!URL.empty()); }
};

/// Opens the page for reporting faults.
class OpenBugReport : public OpenURL {};

} // namespace game
