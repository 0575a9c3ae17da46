/*
 * Fills the scoreboard and answers its buttons. A refresh sorts the match's players by score into
 * LastFrame_Playerlist, grows the pool of rows and hands each row its record together with its
 * index. A button on a row passes that index back to the board, which looks it up in the same
 * sorted list, so the rows and the list must be updated together. Adding a friend takes two steps:
 * the board remembers the record while the question is open, and saves it on confirmation.
 */
#include "game/hud/scoreboard/Playerlist.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/GameHelper.h"
#include "game/hud/Rows.h"
#include "game/match/CurrentMenu.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/profile/SaveController.h"

namespace game {

REGISTER_COMPONENT(PlayerlistBase, Component);
REGISTER_COMPONENT(PlayerlistMafiaHelper, PlayerlistBase);
REGISTER_COMPONENT(Playerlist, CustomBehaviour);

void PlayerlistBase::Describe(TypeInfo<PlayerlistBase>& type) {
    type.Field("PlayerName", &PlayerlistBase::PlayerName)
        .Field("Kill", &PlayerlistBase::Kill)
        .Field("Death", &PlayerlistBase::Death)
        .Field("Score", &PlayerlistBase::Score)
        .Field("isDead", &PlayerlistBase::isDead)
        .Field("MutedMark", &PlayerlistBase::MutedMark)
        .Field("OthersOnly", &PlayerlistBase::OthersOnly)
        .Field("Avatar", &PlayerlistBase::Avatar)
        .Field("BackgroundImage", &PlayerlistBase::BackgroundImage)
        .Field("Playerlist", &PlayerlistBase::Playerlist)
        .State("ShownName", [](PlayerlistBase& self) { return self.PlayerName->GetText(); })
        .Action("AddToFriends", &PlayerlistBase::AddToFriends)
        .Action("ChangeVoiceState", &PlayerlistBase::ChangeVoiceState);
}

// The index is stored again on each refresh because a row is tied to a place in the order, not to
// a player. AddToFriends and ChangeVoiceState send it back later.
void PlayerlistBase::SetData(int index, PlayerOnServer_Main& record, Color color) {
    MyID = index;
    PlayerName->SetText(Text::Escape(record.Name()));
    Kill->SetText(std::to_string(record.Kills()));
    Death->SetText(std::to_string(record.Deaths()));
    Score->SetText(std::to_string(record.Score()));
    Avatar->Picture = record.Avatar();
    // The mark is active when the player is not alive, hence the negation.
    isDead->SetActive(!record.PlayerAlive());
    MutedMark->SetActive(record.VoiceLocalDisabled);
    OthersOnly->SetActive(!record.View()->IsMine());
    BackgroundImage->Color = color;
}

void PlayerlistBase::AddToFriends() {
    Playerlist->AddToFriends(MyID);
}

void PlayerlistBase::ChangeVoiceState() {
    Playerlist->ChangeMuteStatus(MyID);
}

void PlayerlistMafiaHelper::Describe(TypeInfo<PlayerlistMafiaHelper>& type) {
    type.Field("Karma", &PlayerlistMafiaHelper::Karma);
}

// Adds the karma text and leaves the rest, including the stored index, to the base row. Skipping
// the base call would leave the buttons pointing at an old row.
void PlayerlistMafiaHelper::SetData(int index, PlayerOnServer_Main& record, Color color) {
    Karma->SetText(std::to_string(record.Karma));
    PlayerlistBase::SetData(index, record, color);
}

void Playerlist::Describe(TypeInfo<Playerlist>& type) {
    type.Field("Servername", &Playerlist::Servername)
        .Field("MapName", &Playerlist::MapName)
        .Field("Players", &Playerlist::Players)
        .Field("GamemodeName", &Playerlist::GamemodeName)
        .Field("Preset", &Playerlist::Preset)
        .Field("Parrent", &Playerlist::Parrent)
        .Field("DefaultColor", &Playerlist::DefaultColor)
        .Field("ColorizePlayerRole", &Playerlist::ColorizePlayerRole)
        .Field("ShowLocked", &Playerlist::ShowLocked)
        .Field("AddToFriendsDialog", &Playerlist::AddToFriendsDialog)
        .Field("AlreadyInFriendsDialog", &Playerlist::AlreadyInFriendsDialog)
        .Field("AddToFriendsPlayerName", &Playerlist::AddToFriendsPlayerName)
        .Field("AlreadyInFriendsPlayerName", &Playerlist::AlreadyInFriendsPlayerName)
        .Action("UpdateInterface", &Playerlist::UpdateInterface)
        .Action("YesAddToFriends", &Playerlist::YesAddToFriends)
        .Action("CloseAddToFriends", &Playerlist::CloseAddToFriends)
        .Action("CloseAlreadyInFriends", &Playerlist::CloseAlreadyInFriends)
        .Action("OpenGame", &Playerlist::OpenGame);
}

// Both dialogs are closed before anything else, so the board starts without a question on top. The
// timer's name matches the action registered in Describe; rename them together.
void Playerlist::AwakeMe() {
    CloseAddToFriends();
    CloseAlreadyInFriends();
    instance = this;
    Servername->SetText(Text::Escape(Virtual::ServerName()));
    if (const auto mode = Virtual::getGamemode()) GamemodeName->SetText(mode->ShowName());
    MapName->SetText(Virtual::ServerShowMapName());
    InvokeEvery("UpdateInterface", 0, 1);
}

void Playerlist::UpdateMe() {
    if (CurrentMenu::instance->isPlayerlist()) return UpdateInterface();
    // A question left open would cover the board the next time it is shown.
    CloseAddToFriends();
    CloseAlreadyInFriends();
}

// Outside a server this returns early and leaves the rows as they were.
void Playerlist::UpdateInterface() {
    if (!Virtual::onServer()) return;
    Players->SetText(fmt::format("{}/{}", Virtual::PlayerListCount(), Virtual::MaxPlayers()));
    MainModeLoad::instance->CheckPlayers();
    LastFrame_Playerlist = SortedByScore(MainModeLoad::instance->PlayersOnServer);
    // Asks for no more rows than the room's limit: with 12 records and a limit of 10 it asks for
    // 10.
    GrowPool(Pool, std::min<std::size_t>(LastFrame_Playerlist.size(), Virtual::MaxPlayers()), Preset, Parrent);
    // Walks the whole pool, not just the records. With 5 rows and 3 players, RecordAt gives null
    // for rows 3 and 4, which hides rows left over from a fuller room.
    for (int row = 0; row < std::ssize(Pool); ++row) {
        const auto record = RecordAt(row);
        Pool[row]->Object().SetActive(static_cast<bool>(record));
        if (record) SetPlayerInfo(*record, row);
    }
}

// Role colours wait until the preparation phase has ended and the player has spawned; before that
// the default colour gives nothing away. The alpha is always the default's, so a role changes only
// the hue of the row.
Color Playerlist::RowColor(PlayerOnServer_Main& record) const {
    const Ref<Gamemode_Main> mode = MainModeLoad::ReadyGamemode();
    if (!ColorizePlayerRole || !mode || !mode->RoundPrepareEnded || !record.SpawnedPlayer()) return DefaultColor;
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    return GameHelper::GetUnicalRoleColor(me ? me->Role() : nullptr, record.Role(), DefaultColor)
        .WithAlpha(DefaultColor.A);
}

// Null for an index outside the latest list, which is how callers learn that a row has no player.
Ref<PlayerOnServer_Main> Playerlist::RecordAt(int row) const {
    return row >= 0 && row < std::ssize(LastFrame_Playerlist) ? LastFrame_Playerlist[row] : nullptr;
}

void Playerlist::ChangeMuteStatus(int row) {
    if (const auto record = RecordAt(row)) record->ChangeLocalVoiceDisabled();
}

// Does nothing for an empty row or one's own. Only a player who is not yet a friend is remembered
// for YesAddToFriends; a known friend just gets the notice.
void Playerlist::AddToFriends(int row) {
    const auto record = RecordAt(row);
    if (!record || record->View()->IsMine()) return;
    const bool known = Virtual::Save()->Data.FriendsHander.AreWeFriends(record->UnicalGlobalToken());
    if (!known) PlayerForAddToFriends = record;
    (known ? AlreadyInFriendsDialog : AddToFriendsDialog)->SetActive(true);
    (known ? AlreadyInFriendsPlayerName : AddToFriendsPlayerName)->SetText(Text::Escape(record->Name()));
}

// Uses the remembered record, not a row index, because a refresh may reorder the rows while the
// question is open. The exchange empties the field, so a second confirmation adds nobody.
void Playerlist::YesAddToFriends() {
    if (const auto record = std::exchange(PlayerForAddToFriends, {}))
        Virtual::Save()->Data.FriendsHander.AddFriend(
            {record->UnicalGlobalToken(), record->Name(), record->AvatarURL()});
    CloseAddToFriends();
}

void Playerlist::OpenGame() {
    CurrentMenu::instance->OpenGame();
}

} // namespace game
