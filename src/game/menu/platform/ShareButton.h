#pragma once

#include "game/framework/TranslatedText.h"

namespace game {

/// Shares a recommendation with the game's store address.
class ShareButton : public Component {
public:
    static void Describe(TypeInfo<ShareButton>& type);

    /// Ignored while a share is under way.
    void Share();

    /// The message, and the title that is shown with it.
    TranslatedText Text, ShareIt;

private:
    Routine Prepare();

    RoutineHandle Progress;
};

/// Opens an address in the browser.
class OpenURL : public Component {
public:
    static void Describe(TypeInfo<OpenURL>& type);

    void Open();

    std::string URL;
};

/// Opens the page for reporting faults.
class OpenBugReport : public OpenURL {};

} // namespace game
