/*
 * Registers the mode and a label that gives a body's name in the normal colour, with no check on
 * identification.
 */
#include "game/modes/minigames/Gamemode_Minigames.h"

#include "engine/ui/Text.h"
#include "game/character/PlayerDNA.h"

namespace game {

REGISTER_COMPONENT(Gamemode_Minigames, Gamemode_Main);
REGISTER_COMPONENT(ShowOnlyHitedDeadPlayerName, ShowHitedDeadPlayer);

void ShowOnlyHitedDeadPlayerName::SetBodyInfo(const DeadPlayer_Info& body) {
    Name->SetText(body.ThisPlayerName);
    Name->Color = NormalColor;
}

} // namespace game
