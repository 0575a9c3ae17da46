/*
 * Connects a shared yes/no/later dialog with the code that stores the answer. OpenRateUs passes
 * three callbacks to RateUsController::instance, which must be registered by then, and the clicked
 * button runs its own.
 */
#include "game/menu/platform/RateUsController.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Singleton.h"
#include "game/profile/SaveController.h"

namespace game {

REGISTER_COMPONENT(RateUsController, Component);

void RateUsController::Describe(TypeInfo<RateUsController>& type) {
    type.Field("All", &RateUsController::All)
        .Action("ClickYes", &RateUsController::ClickYes)
        .Action("ClickNo", &RateUsController::ClickNo)
        .Action("ClickLater", &RateUsController::ClickLater)
        .Action("HideMessage", &RateUsController::HideMessage);
}

void RateUsController::OnCreate() {
    HideMessage();
    RegisterForTheRun(instance, *this);
}

void RateUsController::RateUs(Answer yes, Answer no, Answer later) {
    Yes = std::move(yes);
    No = std::move(no);
    Later = std::move(later);
    All->SetActive(true);
}

void RateUsController::Give(const Answer& answer) {
    // An answer may be empty, and calling it then would throw. It must not call RateUs itself, as
    // the dialog is hidden right after it.
    if (answer) answer();
    HideMessage();
}

REGISTER_COMPONENT(OpenRateUs, Component);

void OpenRateUs::Describe(TypeInfo<OpenRateUs>& type) {
    type.Field("GooglePlayURL", &OpenRateUs::GooglePlayURL).Action("Open", &OpenRateUs::Open);
}

void OpenRateUs::Open() {
    if (GooglePlayURL.empty()) return;
    // The address is copied because the dialog is kept across scenes and can outlive this
    // component.
    const auto yes = [address = GooglePlayURL] {
        MonoExtensions::SetBool("Rated", true);
        Platform::OpenLink(address);
    };
    const auto no = [] {
        MonoExtensions::SetBool("Rated", false);
        // At level 4 this stores 5, so the menu asks again from level 5. Answering later leaves
        // RateLevel as it was.
        Preferences::SetInt("RateLevel", TruncateToInt(SaveController::instance->Data.Profile.Level() + 1.0));
    };
    RateUsController::instance->RateUs(yes, no, [] { MonoExtensions::SetBool("Rated", false); });
}

} // namespace game
