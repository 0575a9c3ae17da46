/*
 * Runs the vote for the next map, from the chat command that asks for it to the level change. The
 * master picks the maps, counts down, settles the winner and publishes the change; remote calls
 * carry each step to the other clients, and buffered ones also reach late joiners. Each client
 * keeps the voters of each slot as a list of player IDs, so counts come from the lists and
 * repeated votes add nothing. A watcher on each client closes the screen when the master's
 * messages stop coming.
 */
#include "game/match/vote/MapChanger.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/controls/Button.h"
#include "game/character/spectator/SpectratorCamera.h"
#include "game/match/CurrentMenu.h"
#include "game/match/LevelChange.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/vote/VoteMapController.h"
#include "game/social/chat/ChatControl.h"

#include <algorithm>

namespace game {

namespace {

// Sets the length of the countdown and is also the divisor for the fill of the time bar.
constexpr int VoteTime = 10;
constexpr std::size_t MostMapsOffered = 5;
constexpr float WinnerShownSeconds = 3;
constexpr float BlinkSeconds = 0.2f;
/// A screen that no master has spoken to for this long was opened by a changed client, or its master is gone.
constexpr double UnattendedSeconds = 15;

/// False when the ID was listed already.
bool AddOnce(std::vector<std::uint64_t>& voters, std::uint64_t playerID) {
    // Remote votes can arrive more than once, so the list is searched first to keep each ID in it
    // at most once.
    if (std::ranges::find(voters, playerID) != voters.end()) return false;
    voters.push_back(playerID);
    return true;
}

void StoreMapInRoom(int mapID) {
    const auto room = VelmoraNetwork::CurrentRoom();
    if (!room) return;
    // The settings are copied, changed and set as a whole, so the room's other entries survive.
    // When "map" is missing, insert returns the new element, because the old end iterator is no
    // longer valid after the insertion.
    std::vector<KeyValueSetting> data = room->Data();
    auto entry = std::ranges::find(data, "map", &KeyValueSetting::Key);
    if (entry == data.end()) entry = data.insert(entry, {"map", ""});
    entry->Value = std::to_string(mapID);
    room->SetData(std::move(data));
}

} // namespace

REGISTER_COMPONENT(MapChanger, GameMode_Base);

void VoteObject::Describe(TypeInfo<VoteObject>& type) {
    type.Field("MainObject", &VoteObject::MainObject)
        .Field("Victory", &VoteObject::Victory)
        .Field("Controller", &VoteObject::Controller);
}

int VoteObject::howMuchVote() {
    // Counting also drops voters who have left the server, so a call can change the list as well
    // as read it.
    std::erase_if(PlayerIds, [](std::uint64_t id) { return !MainModeLoad::ArePlayerOnServer(id); });
    return static_cast<int>(PlayerIds.size());
}

void MapChanger::Describe(TypeInfo<MapChanger>& type) {
    type.Field("All", &MapChanger::All)
        .Field("Votes", &MapChanger::Votes)
        .Field("LastTime", &MapChanger::LastTime)
        .Field("LastTimeFill", &MapChanger::LastTimeFill)
        .Field("PlayerVoted", &MapChanger::PlayerVoted)
        .Field("YouAlreadyVoted", &MapChanger::YouAlreadyVoted)
        .Field("MapWillChangedInNextRound", &MapChanger::MapWillChangedInNextRound)
        .Field("Info_RTVCommand", &MapChanger::Info_RTVCommand)
        .Field("Source", &MapChanger::Source)
        .Field("Beep", &MapChanger::Beep)
        .State("MapChangeInProgress", &MapChanger::MapChangeInProgress)
        .State("PlayersVoted", &MapChanger::PlayersVoted)
        .State("VictoryMap", &MapChanger::VictoryMap)
        .Action("DoChangeMap", &MapChanger::DoChangeMap)
        .Action("StartMapChange", &MapChanger::StartMapChange)
        .Remote("SyncPlayerRTVVote", &MapChanger::SyncPlayerRTVVote, InOwnName(0))
        .Remote("SyncMapWillChanged", &MapChanger::SyncMapWillChanged, FromMaster)
        .Remote("SyncMapChangeStart", &MapChanger::SyncMapChangeStart, FromMaster)
        .Remote("SyncChangeTime", &MapChanger::SyncChangeTime, FromMaster)
        .Remote("SyncVote", &MapChanger::SyncVote, InOwnName(2))
        .Remote("SyncVoters", &MapChanger::SyncVoters, FromMaster)
        .Remote("SyncShow", &MapChanger::SyncShow, FromMaster);
}

void MapChanger::AwakeMe() {
    if (SwitchOffIfAPlayersCopy()) return;
    VelmoraNetwork::OnCustomDataReaded.Add(this, LevelChange::Receive);
    Virtual::v->GlobalInGameEvents().Changer = instance = this;
    All->SetActive(false);
}

void MapChanger::StartMe() {
    ReadyToStart = true;
    Virtual::v->Chat()->RegisterCommand("/rtv", Info_RTVCommand, this,
                                        [this](const std::string& command, const std::string&) {
                                            if (command == "rtv") RockTheVote();
                                        });
}

void MapChanger::UpdateMe() {
    // The locks are renewed on each update while the vote is open; clearing the flag is enough to
    // stop this.
    if (!MapChangeInProgress) return;
    CurrentMenu::instance->LockMouse(1);
    CurrentMenu::instance->LockInput();
}

void MapChanger::RockTheVote() {
    if (thisPlayerVoted) return Virtual::v->Chat()->ShowSystemMessage(YouAlreadyVoted.LastText());
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    if (!me) return;
    // The flag is set only once the local player is known, so a command given too early can be
    // repeated.
    thisPlayerVoted = true;
    Send("SyncPlayerRTVVote", RpcTarget::AllBuffered, me->PlayerID);
}

void MapChanger::SyncPlayerRTVVote(std::uint64_t playerID) {
    if (!AddOnce(PlayersVoted, playerID)) return;
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    // More than half of the players is needed: 3 of 5, and also 3 of 4, because 4 / 2 = 2 has to
    // be exceeded. Only the master decides; the other clients just announce the voter.
    if (mode && Virtual::isServer() && std::ssize(PlayersVoted) > Virtual::PlayerListCount() / 2) {
        // Once the change is decided, a later vote neither says so again nor starts the vote over.
        if (std::exchange(mapChangeDecided, true)) return;
        // Zero rounds left is also what ReadyToChangeMasterClient looks for, so a new master
        // carries on with a change that has been decided.
        mode->SetRoundsBeforeChangeMap(0);
        // The vote that opens at once says it itself; "after this round" would not be true.
        if (mode->MapChangeType == MapChangeType::Immediately) return StartMapChange();
        Send("SyncMapWillChanged", RpcTarget::All);
    } else if (const auto voter = MainModeLoad::instance->GetPlayerByOwnerID(playerID)) {
        Virtual::v->Chat()->ShowSystemMessage(Text::Escape(voter->GamemodeName()) + " " + PlayerVoted.LastText());
    }
}

void MapChanger::SyncMapWillChanged() {
    Virtual::v->Chat()->ShowSystemMessage(MapWillChangedInNextRound.LastText());
}

void MapChanger::StartMapChange() {
    if (CurrentMenu::instance->ReturnsToLevelEditor()) return CurrentMenu::instance->OpenMainMenu();
    Log::Info("Start map change!");
    // The loop runs over a copy of the list, so it stays valid even if destroying a character
    // alters PlayersOnServer.
    for (const auto& record : std::vector(MainModeLoad::instance->PlayersOnServer))
        if (record->PlayerAlive()) record->DestroyPlayer();

    // The maps travel as text, so clients show the master's choice and not one from their own
    // catalogue. From 8 maps, three random ones are dropped to reach the limit of 5.
    std::vector<std::string> offer;
    for (const GamemodeMapDB& map : Virtual::GetAllMaps()) offer.push_back(map.Serialize());
    while (offer.size() > MostMapsOffered) offer.erase(offer.begin() + Random::Int(0, static_cast<int>(offer.size())));
    Send("SyncMapChangeStart", RpcTarget::AllBuffered, offer);
    // A vote can be started again while one is running; two countdowns would send conflicting
    // times and finish twice.
    countdown.Stop();
    countdown = Start(Countdown());
}

void MapChanger::SyncMapChangeStart(const std::vector<std::string>& maps) {
    if (CurrentMenu::instance->isShop()) CurrentMenu::instance->OpenGame();
    // The flag has to be set before HeardFromTheVote, which starts the watcher only while a change
    // is in progress.
    MapChangeInProgress = true;
    HeardFromTheVote();
    if (SpectratorCamera::instance) SpectratorCamera::instance->ShowSpectratorCamera();
    All->SetActive(true);

    MapsToChange = 0;
    SetVotingOpen(true);
    for (const std::string& text : maps) {
        const std::optional<GamemodeMapDB> map = GamemodeMapDB::Deserialize(text);
        // Slots fill from the front. A map that cannot be read is skipped without leaving a gap,
        // and maps beyond the number of slots are ignored.
        if (map && MapsToChange < std::ssize(Votes)) Votes[MapsToChange++].Map = *map;
    }
    for (int slot = 0; slot < std::ssize(Votes); ++slot) {
        Votes[slot].MainObject->SetActive(IsOffered(slot));
        if (IsOffered(slot)) Votes[slot].Controller->ShowMap(Votes[slot].Map);
    }
    ShowCounts();
}

void MapChanger::ShowCounts() {
    for (VoteObject& slot : Votes) slot.Controller->VoteText->SetText(std::to_string(slot.howMuchVote()));
}

// A positive change casts the vote and any other value withdraws it. The result tells the caller
// whether the vote was sent.
bool MapChanger::ChangeMyVote(int slot, int change) {
    if (votingClosed) return false;
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    if (!me) {
        Log::Error("Cant vote player is null ");
        return false;
    }
    HasMyVote = change > 0;
    Send("SyncVote", RpcTarget::AllBuffered, slot, change, me->PlayerID);
    return true;
}

void MapChanger::SyncVote(int slot, int change, std::uint64_t playerID) {
    Log::Debug("Setting vote for {} {} {}", slot, playerID, change);
    // A vote still on its way when the countdown ended would change counts that have already decided.
    if (votingClosed || !IsOffered(slot)) return;
    if (change > 0)
        AddOnce(Votes[slot].PlayerIds, playerID);
    else
        std::erase(Votes[slot].PlayerIds, playerID);
    ShowCounts();
}

void MapChanger::SyncVoters(int slot, const std::vector<std::uint64_t>& playerIDs) {
    if (!IsOffered(slot)) return;
    HeardFromTheVote();
    // This message follows the end of the countdown, so a client that receives it closes its own
    // voting before taking over the final list.
    SetVotingOpen(false);
    Votes[slot].PlayerIds = playerIDs;
    ShowCounts();
}

Routine MapChanger::Countdown() {
    // Eleven values, 10 down to 0, are sent over ten seconds. Only the 0 is buffered: a late
    // joiner learns that voting has ended without replaying the older ticks.
    for (int left = VoteTime; left >= 0; --left) {
        SyncChangeTime(std::to_string(left));
        Send("SyncChangeTime", left > 0 ? RpcTarget::Others : RpcTarget::OthersBuffered, std::to_string(left));
        if (left > 0) co_await Seconds(1);
    }
    FinishVote();
}

void MapChanger::SyncChangeTime(const std::string& seconds) {
    HeardFromTheVote();
    LastTime->SetText(seconds);
    const std::optional<int> left = ParseInt(seconds);
    // A text of "7" fills 0.7 of the bar. Text that is not a number empties the bar but leaves
    // voting as it was.
    LastTimeFill->FillAmount = Clamp01(static_cast<float>(left.value_or(0)) / VoteTime);
    if (left && *left <= 0) SetVotingOpen(false);
}

int MapChanger::PickWinner(const std::vector<int>& votes) {
    // Searching backwards makes the last slot win a tie: for votes of 2, 3 and 3, best is the
    // first element seen from the end, rend - best is 3 and the result is slot 2. When nobody has
    // voted, a random slot wins.
    const auto best = std::max_element(votes.rbegin(), votes.rend());
    if (best == votes.rend() || *best == 0) return static_cast<int>(Random::Index(votes.size()));
    return static_cast<int>(votes.rend() - best) - 1;
}

int MapChanger::FindLocalMapID(int slot) const {
    const Asset<GamemodeDB> mode = Virtual::getGamemode();
    // The map is looked up by its global name because the ID belongs to this client's own
    // catalogue. A result of -1 means that no map was found, and callers then leave the room's map
    // alone.
    const int mapID = mode && IsOffered(slot) ? mode->FindMapID(Votes[slot].Map.GlobalName) : -1;
    if (mapID < 0) Log::Error("Wrong map name");
    return mapID;
}

void MapChanger::SetVotingOpen(bool open) {
    votingClosed = !open;
    for (const VoteObject& slot : Votes)
        if (const Ref<Button> button = slot.Controller->Get<Button>()) button->Interactable = open;
}

void MapChanger::FinishVote() {
    // Voting closes before the counting starts, so no vote can change a list between the choice of
    // the winner and the sending of the voters.
    SetVotingOpen(false);
    std::vector<int> counts;
    // The loop ends at the first slot that is not offered, which relies on the offered slots being
    // filled from 0 without gaps.
    for (int slot = 0; IsOffered(slot); ++slot) counts.push_back(Votes[slot].howMuchVote());
    const int winner = PickWinner(counts);
    if (const int mapID = FindLocalMapID(winner); mapID >= 0) StoreMapInRoom(mapID);
    // Every screen shows the voters that decided, whatever reached it late.
    for (int slot = 0; IsOffered(slot); ++slot) Send("SyncVoters", RpcTarget::AllBuffered, slot, Votes[slot].PlayerIds);
    Send("SyncShow", RpcTarget::AllBuffered, winner);
}

void MapChanger::SyncShow(int winner) {
    // The check comes before VictoryMap is set, because Blink and DoChangeMap use that slot later.
    if (!IsOffered(winner)) return;
    HeardFromTheVote();
    VictoryMap = winner;
    for (const VoteObject& slot : Votes) slot.Victory->SetActive(false);
    blink.Stop();
    blink = Start(Blink());
    // Every client shows the winner, but only the owner of this object schedules the change;
    // DoChangeMap tests again that it runs on the master.
    if (View()->IsMine()) InvokeAfter("DoChangeMap", WinnerShownSeconds);
}

void MapChanger::HeardFromTheVote() {
    lastWordOfTheVote = Time::Now();
    // One watcher is enough for a vote: later messages only renew the time that it compares with.
    if (MapChangeInProgress && !watching.IsRunning()) watching = Start(CloseWhenUnattended());
}

Routine MapChanger::CloseWhenUnattended() {
    while (MapChangeInProgress) {
        co_await Seconds(1);
        // The test runs once a second, so the screen closes about 15 to 16 seconds after the last
        // message. A running countdown speaks every second and stays well within that.
        if (Time::Now() - lastWordOfTheVote > UnattendedSeconds) CloseVote();
    }
}

void MapChanger::CloseVote() {
    Log::Warning("The map vote closes: nobody has counted it for {} seconds", UnattendedSeconds);
    // Clearing the flag ends the input locks and also lets the watcher's loop finish.
    MapChangeInProgress = false;
    countdown.Stop();
    blink.Stop();
    SetVotingOpen(false);
    All->SetActive(false);
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    // The camera was switched to spectating when the vote opened, so it is told that the change is
    // off and whether the local player is alive.
    if (SpectratorCamera::instance) SpectratorCamera::instance->MapChangeCalledOff(me && me->PlayerAlive());
}

Routine MapChanger::Blink() {
    // The loop has no end of its own and runs until the blink handle is stopped. The mark changes
    // every 0.2 seconds, so the beep sounds about every 0.4.
    for (bool lit = true;; lit = !lit) {
        co_await Seconds(BlinkSeconds);
        Votes.at(VictoryMap).Victory->SetActive(lit);
        if (lit) Source->PlayOnce(Beep);
    }
}

void MapChanger::DoChangeMap() {
    if (!Virtual::isServer()) return;
    std::optional<LevelChange> change = LevelChange::FromRoom();
    if (!change) return;
    // A winner that the catalogue lacks leaves the room's own map to be played again.
    if (const int mapID = FindLocalMapID(VictoryMap); mapID >= 0) change->Map = mapID;
    change->Publish();
}

void MapChanger::PlayerDisconnected() {
    // The player list is refreshed first because ShowCounts removes voters according to who is
    // still on the server.
    MainModeLoad::instance->CheckPlayers();
    ShowCounts();
}

void MapChanger::ReadyToChangeMasterClient(std::uint64_t) {
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    // The countdown ran on the old master, so a change that is due starts over with a new offer
    // and the full voting time.
    if (mode && mode->roundsBeforeChangeMap() <= 0) StartMapChange();
}

} // namespace game
