/*
 * Shows one tip per creation and stores its index in the preference "LastTip", from which the next
 * creation goes on.
 */
#include "game/framework/loading/TipController.h"

#include "engine/platform/Preferences.h"

namespace game {

REGISTER_COMPONENT(TipController, Component);

void TipContainer::Describe(TypeInfo<TipContainer>& type) {
    type.Field("Platform", &TipContainer::Platform).Field("Tips", &TipContainer::Tips);
}

void TipController::Describe(TypeInfo<TipController>& type) {
    type.Field("MainText", &TipController::MainText).Field("Containers", &TipController::Containers);
}

std::vector<TranslatedText> TipController::Tips() const {
    for (const TipContainer& container : Containers)
        if (container.Platform == Virtual::Platform || &container == &Containers.back()) return container.Tips;
    return {};
}

void TipController::OnCreate() {
    const std::vector<TranslatedText> tips = Tips();
    if (tips.empty()) return;
    const int last = Preferences::GetInt("LastTip");
    // With three tips, 0 leads to 1 and 2 wraps to 0. An index out of range, such as 7 after the
    // list has shrunk, also gives 0.
    const int next = last >= -1 && last < std::ssize(tips) - 1 ? last + 1 : 0;
    MainText->SetText(tips[next].LastText());
    Preferences::SetInt("LastTip", next);
}

} // namespace game
