// The record's team, counters and character. PlayerOnServerProfile.cpp has its avatar and voice state.
#include "game/match/PlayerOnServer_Main.h"

#include "core/Text.h"
#include "game/character/AttackerInfo.h"
#include "game/character/PlayerHealth.h"
#include "game/framework/MonoExtensions.h"
#include "game/inventory/InGameShopBase.h"
#include "game/match/CurrentMenu.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerGameModeController.h"

#include <algorithm>

namespace game {

namespace {

constexpr float FirstSpawnCheck = 1;
constexpr float SpawnCheckPeriod = 5;

/// Amounts come from other players, so sums saturate.
int Sum(int value, double amount) {
    // Adding as double keeps the sum of two ints exact, so nothing overflows before the
    // conversion. It also lets the setters negate the lowest int.
    return TruncateToInt(value + amount);
}

} // namespace

REGISTER_COMPONENT(PlayerOnServer_Main, CustomBehaviour);

void PlayerOnServer_Main::Describe(TypeInfo<PlayerOnServer_Main>& type) {
    using Record = PlayerOnServer_Main;
    type.Field("KillPlayerOnTeamChanged", &Record::KillPlayerOnTeamChanged)
        .State("Name", &Record::Name)
        .State("PlayerID", &Record::PlayerID)
        .State("TeamID", &Record::TeamID)
        .State("TeamSelected", &Record::TeamSelected)
        .State("Kills", &Record::Kills)
        .State("Deaths", &Record::Deaths)
        .State("Score", &Record::Score)
        .State("Summary",
               [](Record& self) {
                   return fmt::format("{}: team {}, {}/{}, {}", self.Name(), self.teamID, self.kills, self.deaths,
                                      self.score);
               })
        .State("Karma", &Record::Karma)
        .State("PlayerAlive", &Record::PlayerAlive)
        .State("SpawnedPlayer", &Record::SpawnedPlayer)
        .State("Ragdoll", &Record::Ragdoll)
        .State("AllMuted", &Record::AllMuted)
        .State("VoiceLocalDisabled", &Record::VoiceLocalDisabled)
        .Action("DoUpdate", &Record::DoUpdate)
        .Action("DoSpawnPlayer", &Record::DoSpawnPlayer)
        .Action("KillMyPlayer", &Record::KillMyPlayer)
        .Action("ChangeTeam", &Record::ChangeTeam)
        .Action("AddKill", &Record::AddKill)
        .Action("AddScore", &Record::AddScore);
    // These names are what Publish and RPC send as text, so renaming one means changing its
    // callers too. The last argument limits who may call; entries without it are open to any
    // client, as adding kills or score requires.
    type.Remote("SyncTeam", &Record::SyncTeam)
        .Remote("syncTeamSelected", &Record::syncTeamSelected)
        .Remote("SyncKill", &Record::SyncKill)
        .Remote("SyncDeath", &Record::SyncDeath)
        .Remote("SyncAddScore", &Record::SyncAddScore)
        .Remote("SyncResetKills", &Record::SyncResetKills, FromMaster)
        .Remote("SyncResetDeath", &Record::SyncResetDeath, FromMaster)
        .Remote("SyncResetScore", &Record::SyncResetScore, FromMaster)
        .Remote("SyncVoiceChannel", &Record::SyncVoiceChannel, FromOwner)
        .Remote("SyncAllMuted", &Record::SyncAllMuted, FromOwner)
        .Remote("SyncAvatar", &Record::SyncAvatar, FromOwner)
        .Remote("SyncAvatarFromDB", &Record::SyncAvatar, FromOwner)
        .Remote("SyncAvatarTexture", &Record::SyncAvatarTexture, FromOwner)
        .Remote("syncPlayerType", &Record::syncPlayerType, FromOwner)
        .Remote("syncPlayerKarma", &Record::syncPlayerKarma, FromOwner)
        .Remote("SyncName", &Record::SyncName, FromOwner)
        .Remote("destroyPlayer", &Record::destroyPlayer, FromMaster)
        .Remote("SyncRagdoll", &Record::SyncRagdoll)
        .Remote("SyncPlayerToAll", &Record::SyncPlayerToAll, FromOwner)
        .Remote("syncAddCredits", &Record::syncAddCredits);
}

void PlayerOnServer_Main::StartMe() {
    const bool mine = View()->IsMine();
    Log::Debug("Player Ready to work {}", BoolText(mine));
    PlayerID = View()->PlayerID();
    if (mine) Virtual::v->myPlayer = this;
    // One made between two maps has no match to join, and goes with the scene.
    if (!MainModeLoad::instance) return;
    // The record is listed before the mode is ready, so others can find the player while it still
    // waits.
    MainModeLoad::instance->AddPlayer(this);
    // Passing the record as owner drops the action if the record goes first, which keeps the
    // captured `this` from being used afterwards.
    MainModeLoad::WhenGamemodeReady(this, [this, mine] { mine ? DoGamemodeReady() : DoOtherGamemodeReady(); });
}

void PlayerOnServer_Main::OnDestroy() {
    // The loader may already be gone when the scene is torn down.
    if (MainModeLoad::instance) MainModeLoad::instance->RemovePlayer(this);
}

void PlayerOnServer_Main::LinkGamemode() {
    GameMode = Virtual::v->GameModeBase();
    if (!GameMode) return;
    // -1 means that no team has arrived yet. A team synchronised before this point is kept, and
    // the default is set locally on each client without a remote call.
    if (teamID == -1) teamID = GameMode->DefaultTeam;
    hasGamemode = true;
}

void PlayerOnServer_Main::DoGamemodeReady() {
    LinkGamemode();
    if (!GameMode) {
        Log::Error("Game: connected to old map \nThere is no game mode");
        return Virtual::v->Disconnect(false);
    }
    AnnounceProfile();
    // The two spawn types start spawning differently: by the round event or by a repeated check.
    // With any other type nothing is started here, and a character appears only when something
    // else calls DoSpawnPlayer.
    if (GameMode->SpawnType == GamemodeSpawnType::OnRoundStarts) {
        GameMode->OnStartingNewRound.Add(this, &PlayerOnServer_Main::DoSpawnPlayer);
        GameMode->OnStartingNewRound.Add(this, &PlayerOnServer_Main::SyncPlayerKarma);
    } else if (GameMode->SpawnType == GamemodeSpawnType::Always) {
        InvokeEvery("DoUpdate", FirstSpawnCheck, SpawnCheckPeriod);
    }
}

int PlayerOnServer_Main::CompareTo(Ref<PlayerOnServer_Main> other) const {
    if (!other) return 1;
    // Comparing instead of subtracting avoids overflow with extreme scores. With 10 against 7 this
    // is 0 - 1 = -1, so the 10 goes first; equal scores give 0.
    return (score < other->score) - (score > other->score);
}

std::vector<Ref<PlayerOnServer_Main>> SortedByScore(std::vector<Ref<PlayerOnServer_Main>> records) {
    // The comparison calls through `a`, so the list must not hold empty references. Sorting works
    // on the parameter's own copy.
    std::ranges::stable_sort(records, [](const auto& a, const auto& b) { return a->CompareTo(b) < 0; });
    return records;
}

// `teamID` is not touched here; it changes on each client when SyncTeam runs there.
void PlayerOnServer_Main::ChangeTeam(int team) {
    Publish("SyncTeam", team);
}

void PlayerOnServer_Main::SetTeamSelected(bool selected) {
    Publish("syncTeamSelected", selected, teamID);
}

// The index is checked against the mode before it is stored, so an unknown team leaves both
// `teamID` and `roleTeam` as they were.
void PlayerOnServer_Main::SyncTeam(int team) {
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    if (!mode || !mode->GetTeamInfo(team)) return Log::Warning("There is no team {}", team);
    roleTeam = teamID = team;
    Log::Debug("Player team synced {}", team);
    // Every client runs this handler, so the ownership test makes the kill happen once.
    if (KillPlayerOnTeamChanged && View()->IsMine() && PlayerAlive()) KillMyPlayer();
}

void PlayerOnServer_Main::syncTeamSelected(bool selected, int team) {
    teamSelected = selected;
    // A differing index is not stored directly but sent through ChangeTeam, so it passes the check
    // in SyncTeam and reaches all clients.
    if (team != teamID) ChangeTeam(team);
}

const RoleInfo* PlayerOnServer_Main::Role() {
    // Decided once and then kept: the current team if the mode requires a choice, otherwise the
    // first. Later only SyncTeam and DoSpawnPlayer move it, so it can differ from `teamID`, which
    // getMyRole uses.
    if (roleTeam < 0 && hasGamemode && GameMode) roleTeam = GameMode->RequiredTeamSelect ? teamID : 0;
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    const RoleInfo* role = mode ? mode->GetTeamInfo(roleTeam) : nullptr;
    if (!role) Log::Error("Null role");
    return role;
}

const RoleInfo* PlayerOnServer_Main::getMyRole() const {
    if (teamID < 0 || !hasGamemode)
        Log::Error("Gamemode is not READY {}", BoolText(hasGamemode));
    else if (!GameMode)
        Log::Error("Gamemode is null but hasGamemode {}", BoolText(hasGamemode));
    else
        return GameMode->GetTeamInfo(teamID);
    return nullptr;
}

void PlayerOnServer_Main::SetKills(int value) {
    // Sends the difference, not the value, because the remote method adds. With 3 kills,
    // SetKills(10) publishes 7; if another client adds 1 at the same time, the copies end at 11.
    AddKill(Sum(value, -static_cast<double>(kills)));
}

void PlayerOnServer_Main::SetDeaths(int value) {
    AddDeath(Sum(value, -static_cast<double>(deaths)));
}

void PlayerOnServer_Main::SetScore(int value) {
    AddScore(Sum(value, -static_cast<double>(score)));
}

void PlayerOnServer_Main::AddKill(int amount) {
    Publish("SyncKill", amount);
}

void PlayerOnServer_Main::AddDeath(int amount) {
    Publish("SyncDeath", amount);
}

void PlayerOnServer_Main::AddScore(int amount) {
    Publish("SyncAddScore", amount);
}

void PlayerOnServer_Main::SyncKill(int amount) {
    kills = Sum(kills, amount);
}

void PlayerOnServer_Main::SyncDeath(int amount) {
    deaths = Sum(deaths, amount);
}

void PlayerOnServer_Main::SyncAddScore(int amount) {
    score = Sum(score, amount);
}

void PlayerOnServer_Main::ResetKills() {
    // On any other client the call does nothing, and the handler is itself registered as
    // `FromMaster`.
    if (Virtual::isServer()) Publish("SyncResetKills");
}

void PlayerOnServer_Main::ResetDeaths() {
    if (Virtual::isServer()) Publish("SyncResetDeath");
}

void PlayerOnServer_Main::ResetScore() {
    if (Virtual::isServer()) Publish("SyncResetScore");
}

void PlayerOnServer_Main::AddCredits(int amount) {
    if (PlayerAlive()) Publish("syncAddCredits", amount);
}

void PlayerOnServer_Main::syncAddCredits(int amount) {
    // Repeats the sender's test, because the character may have died on the way or may not be
    // known on this client. The credits are then dropped, as they are in a mode without a role
    // shop.
    if (!PlayerAlive() || !Player || !Player->MyPlayerInGameShop) return;
    InGameShopBase& shop = *Player->MyPlayerInGameShop;
    if (View()->IsMine())
        shop.SetCredits(Sum(shop.CreditsReal, amount));
    else
        shop.CreditsReal = Sum(shop.CreditsReal, amount);
}

// An empty character makes PlayerAlive false through `spawnedPlayer`, but `Player` and
// `SpawnedPlayerTransform` keep their last values. Test PlayerAlive before relying on them.
void PlayerOnServer_Main::SetSpawnedPlayer(Ref<SceneObject> character) {
    spawnedPlayer = character;
    PlayerMarkedDead = false;
    if (!character) return;
    SpawnedPlayerTransform = character->GetTransform();
    Player = character->Get<PlayerGameModeController>();
}

Ref<Transform> PlayerOnServer_Main::SpawnedPlayerMovableTransform() const {
    return PlayerAlive() && Player ? Player->PlayerTransform : nullptr;
}

void PlayerOnServer_Main::DoUpdate() {
    if (GameMode->SpawnType == GamemodeSpawnType::Always && !PlayerAlive()) DoSpawnPlayer();
}

void PlayerOnServer_Main::DoSpawnPlayer() {
    Log::Debug("Spawn My Player with Team {} Player Alive - {}", teamID, BoolText(PlayerAlive()));
    // The condition groups as (mode present and choice required) ? no choice made : no team known.
    // A mode that requires a choice therefore blocks spawning even when a default team is set.
    if (GameMode && GameMode->RequiredTeamSelect ? !teamSelected : teamID == -1)
        return Log::Error("Team not synced {}", teamID);
    const RoleInfo* role = getMyRole();
    if (!role) return;
    roleTeam = teamID;
    // Has to come before SetSpawnedPlayer, which replaces `Player`; afterwards the damage would
    // hit the new character.
    if (PlayerAlive()) KillMyPlayer();
    if (CurrentMenu::instance->isShop()) CurrentMenu::instance->OpenGame();
    // ChooseSpawnPoint takes a remainder by the number of points, so the list must not be empty.
    if (role->SpawnPoints.empty()) return;

    std::vector<Vec3> points, standing;
    for (const Ref<Transform>& spawn : role->SpawnPoints) points.push_back(spawn->Position());
    std::size_t place = 0;
    for (const Ref<PlayerOnServer_Main>& record : MainModeLoad::instance->PlayersOnServer) {
        if (!record) continue;
        // The place is the number of records with a lower ID. Among IDs 4, 7 and 9, player 9 gets
        // place 2, and clients with the same records agree on it without exchanging anything.
        if (record->PlayerID < PlayerID) ++place;
        // The player's own body is left out, so it doesn't block a point for its successor.
        if (const Ref<Transform> body = record->SpawnedPlayerMovableTransform(); body && record != this)
            standing.push_back(body->Position());
    }
    const Vec3 point =
        points[ChooseSpawnPoint(points, standing, place, GameMode ? GameMode->roundsBeforeChangeMap() : 0)];
    const Ref<SceneObject> character = Virtual::Instantiate(role->PlayerResource, point, {});
    if (!character) return;
    // Fills `Player`, which the subscription below dereferences, and makes the owner's record
    // current without waiting for its own remote call.
    SetSpawnedPlayer(character);
    Virtual::v->SpawnedPlayer = character;
    Player->MyPlayerHealth->OnPlayerDead.Add(this, &PlayerOnServer_Main::onPlayerDead);
    InvokeOnPlayerSpawned();
    // Other clients can't use a local reference, so the view's ID is sent and each looks up its
    // own copy.
    Publish("SyncPlayerToAll", character->Get<VelmoraSyncView>()->ViewID());
    Virtual::v->GlobalInGameEvents().InvokeOnMyPlayerSpawned();
}

std::size_t PlayerOnServer_Main::ChooseSpawnPoint(std::span<const Vec3> points, std::span<const Vec3> standing,
                                                  std::size_t place, int round) {
    // A point counts as taken when a body is less than this distance from it.
    constexpr float Taken = 1;
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (std::ranges::none_of(standing, [&](Vec3 body) { return glm::length(body - points[i]) < Taken; }))
            free.push_back(i);
    // With four points, point 1 taken, place 2 and round 3, the turn is 5 and the free indices are
    // 0, 2, 3; 5 % 3 = 2 picks index 3. If all were taken, 5 % 4 would pick index 1. A negative
    // round counts as 0.
    const std::size_t turn = place + static_cast<std::size_t>(std::max(round, 0));
    return free.empty() ? turn % points.size() : free[turn % free.size()];
}

void PlayerOnServer_Main::SyncPlayerToAll(std::uint32_t viewID) {
    // The ID comes from a peer, and the record's owner destroys this object when the round is over.
    const auto view = VelmoraSyncView::Find(viewID);
    // An ID without a view, or with one that isn't on a character, leaves the current character in
    // place.
    if (view && view->Get<PlayerGameModeController>()) SetSpawnedPlayer(view->Object());
}

void PlayerOnServer_Main::onPlayerDead(const AttackerInfo& attacker) {
    OnPlayerDead.Raise(attacker);
}

void PlayerOnServer_Main::KillMyPlayer() {
    Log::Debug("PlayerOnServer KillMyPlayer");
    // Only the owner or the master gets past this; for anyone else, or without a living character,
    // the call has no effect.
    if (!PlayerAlive() || !Player || !(View()->IsMine() || Virtual::isServer())) return;
    Log::Debug("PlayerOnServer Do KillMyPlayer");
    Player->MyPlayerHealth->ApplyDamage(
        AttackerInfo::GenerateFromMyPlayer(PlayerGameModeController::LethalDamage, false));
}

void PlayerOnServer_Main::DestroyPlayer() {
    // Sent to `All` and not through Publish, so the call isn't kept for clients that join later.
    if (Virtual::isServer()) View()->RPC("destroyPlayer", *this, RpcTarget::All);
}

void PlayerOnServer_Main::destroyPlayer() {
    // Every client runs this, but only the owner destroys the object. The mark must follow the
    // test: set first, it would make PlayerAlive false and the character would stay. It also makes
    // the player count as dead on clients where the object still exists.
    if (PlayerAlive() && View()->IsMine()) Virtual::Destroy(spawnedPlayer);
    PlayerMarkedDead = true;
}

void PlayerOnServer_Main::SetRagdoll(Ref<SceneObject> body) {
    // The body needs a view of its own, since its ID is what identifies it on the other clients.
    View()->RPC("SyncRagdoll", *this, RpcTarget::All, body->Get<VelmoraSyncView>()->ViewID());
}

void PlayerOnServer_Main::SyncRagdoll(std::uint32_t viewID) {
    // If the body can't be found on this client, `Ragdoll` keeps its previous value.
    if (const auto view = VelmoraSyncView::Find(viewID)) Ragdoll = view->Object();
}

} // namespace game
