/*
 * Hited takes a looked-at body through its ToDeadPlayerDNA link, identifies it and keeps it as
 * CurrentDeadPlayer. PrepareEntries then fills the pool from that body, and SetMenuActive opens
 * the screen on the first entry. The body must be set before the entries are prepared, since they
 * are all built from it.
 */
#include "game/modes/mafia/screens/UI_DeadPlayerInfo.h"

#include "engine/ui/Text.h"
#include "game/character/PlayerDNA.h"
#include "game/match/MainModeLoad.h"
#include "game/modes/mafia/screens/UI_DeadPlayerHelper.h"

namespace game {

REGISTER_COMPONENT(UI_DeadPlayerInfo, InspectScreen);

void UI_DeadPlayerInfo::Describe(TypeInfo<UI_DeadPlayerInfo>& type) {
    type.Field("UI_List_Pool", &UI_DeadPlayerInfo::UI_List_Pool)
        .Field("BodyName", &UI_DeadPlayerInfo::BodyName)
        .Field("ShowText", &UI_DeadPlayerInfo::ShowText);
}

void UI_DeadPlayerInfo::Hited(const SceneObject& target) {
    // While the menu is open, another body cannot replace the one on show.
    if (MenuActive || target.Tag() != "DeadPlayer") return;
    const Ref<ToDeadPlayerDNA> link = target.Get<ToDeadPlayerDNA>();
    if (!link || !link->DNA) return;
    CurrentDeadPlayer = link->DNA;
    CurrentDeadPlayer->IdentifyBody();
    PrepareEntries();
    SetMenuActive(true);
}

void UI_DeadPlayerInfo::PrepareEntries() {
    BodyName->SetText(Text::Escape(CurrentDeadPlayer->ThisPlayerName));
    const auto player = MainModeLoad::instance->GetPlayerByOwnerID(CurrentDeadPlayer->RView->PlayerID());
    for (int i = 0; i < std::ssize(UI_List_Pool); ++i) {
        UI_DeadPlayerHelper& entry = *UI_List_Pool[i];
        entry.Number = i;
        entry.Object().SetActive(entry.Prepare(player, *CurrentDeadPlayer));
    }
}

void UI_DeadPlayerInfo::SetMenuActive(bool open) {
    // Runs on closing too. The pool needs at least one entry, as `at` throws on an empty one.
    SelectThis(0);
    InspectScreen::SetMenuActive(open);
}

void UI_DeadPlayerInfo::SelectThis(int index) {
    for (int i = 0; i < std::ssize(UI_List_Pool); ++i) UI_List_Pool[i]->Select->SetEnabled(i == index);
    ShowText->SetText(UI_List_Pool.at(index)->ShowText);
}

} // namespace game
