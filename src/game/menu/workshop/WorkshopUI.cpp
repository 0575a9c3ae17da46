/*
 * Holds the paging arithmetic of the map browser, its range label and the vote state of a tile.
 * LocalOffset counts items, not pages, and always names the end of a page; the label and the
 * search page are both derived from it.
 */
#include "game/menu/workshop/WorkshopUI.h"

#include "engine/ui/Text.h"

namespace game {

REGISTER_COMPONENT(WorkshopUI, MenuBaseScript);

void WorkshopUI::Describe(TypeInfo<WorkshopUI>& type) {
    type.Field("LoadingInProgress", &WorkshopUI::LoadingInProgress)
        .State("LocalOffset", &WorkshopUI::LocalOffset)
        .Action("AddDirection", &WorkshopUI::AddDirection);
}

void WorkshopUI::AddDirection(int direction) {
    // Going back from the first page gives 25 - 25 = 0, which is raised to 25 again.
    LocalOffset = std::max(LocalOffset + PageSize * direction, PageSize);
    // Stopping at PageSize ends the loop even when Total is 0, and means the cast only sees
    // positive numbers.
    while (LocalOffset > PageSize && static_cast<std::uint32_t>(LocalOffset) > LastResult.Total)
        LocalOffset -= PageSize;
}

int WorkshopUI::GetTarget() const {
    // Two shown pages share one search page: offsets 25 and 50 give 1, while 75 gives 100 / 50 =
    // 2.
    return (LocalOffset + PageSize) / (2 * PageSize);
}

REGISTER_COMPONENT(WorkshopPageNumber, Component);

void WorkshopPageNumber::Describe(TypeInfo<WorkshopPageNumber>& type) {
    type.Field("PageText", &WorkshopPageNumber::PageText).Field("Main", &WorkshopPageNumber::Main);
}

void WorkshopPageNumber::OnUpdate() {
    // An offset of 50 reads "26-50".
    PageText->SetText(fmt::format("{}-{}", Main->LocalOffset - WorkshopUI::PageSize + 1, Main->LocalOffset));
}

REGISTER_COMPONENT(WorkshopUI_Helper, Component);

void WorkshopUI_Helper::Describe(TypeInfo<WorkshopUI_Helper>& type) {
    type.Field("Description", &WorkshopUI_Helper::Description)
        .Field("LikeSelected", &WorkshopUI_Helper::LikeSelected)
        .Field("DislikeSelected", &WorkshopUI_Helper::DislikeSelected)
        .Field("LikeNormal", &WorkshopUI_Helper::LikeNormal)
        .Field("DislikeNormal", &WorkshopUI_Helper::DislikeNormal)
        .Action("Like", &WorkshopUI_Helper::Like)
        .Action("Dislike", &WorkshopUI_Helper::Dislike)
        .Action("MouseEnter", &WorkshopUI_Helper::MouseEnter)
        .Action("MouseExit", &WorkshopUI_Helper::MouseExit);
}

void WorkshopUI_Helper::MouseEnter() {
    Description->SetEnabled(true);
}

void WorkshopUI_Helper::MouseExit() {
    Description->SetEnabled(false);
}

// Sets the flags as opposites, so after a first vote exactly one is true and no press leads back
// to neither.
void WorkshopUI_Helper::Vote(bool up) {
    VoteUp = up;
    VoteDown = !up;
    UpdateVoteButtons();
}

// Only reads the flags; code that sets them directly has to call this for the buttons to follow.
void WorkshopUI_Helper::UpdateVoteButtons() {
    LikeSelected->SetActive(VoteUp);
    DislikeSelected->SetActive(VoteDown);
    LikeNormal->SetActive(!VoteUp);
    DislikeNormal->SetActive(!VoteDown);
}

} // namespace game
