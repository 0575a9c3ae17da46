/*
 * Decides whether a hit counts, takes it from the health, and handles burning, healing and death.
 * ApplyDamage checks karma and team rules against the local player before passing the hit to
 * Damager; SyncDamage acts only on the character's owner, which rolls the final damage. The
 * owner's LastAttackers list links the parts: SyncDamage fills it, burning reads from it what a
 * tick dealt, and Die uses it to name the killer and reward helpers.
 */
#include "game/character/PlayerHealth.h"

#include "core/Random.h"
#include "core/Text.h"
#include "engine/physics/Collider.h"
#include "game/character/ModelController.h"
#include "game/character/PlayerDNA.h"
#include "game/character/PlayerRules.h"
#include "game/character/ToModelLinks.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/hud/combat/CrosshairController.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/TimeUpdater.h"
#include "game/match/victory/BestPlayersData.h"
#include "game/profile/SaveController.h"

#include <cmath>

#include <algorithm>

namespace game {

REGISTER_COMPONENT(PlayerHealth, Damager);

namespace {

constexpr float WeakestRoll = 0.8f;
constexpr int BurnSeconds = 15;
constexpr int AssistScore = 10;
constexpr int KillScore = 100;
constexpr float WorldKillDamage = 1000;

// Within a team karma can only be lost, and not for hurting oneself. Against another team nothing
// changes unless the attacker's role takes part; then the victim's role decides between loss and
// gain. The amount is the hit's damage without its fraction, so 37.9 moves karma by 37.
void ChangeKarma(const RoleInfo& mine, const RoleInfo& theirs, bool self, int amount) {
    ProfileSave& profile = Virtual::Save()->Data.Profile;
    if (mine.UniqueTeamID == theirs.UniqueTeamID) {
        if (theirs.KarmaLostForKillMyTeamPlayers && !self) profile.LostKarma(amount);
        return;
    }
    if (!mine.KarmaLostForKillOtherTeams) return;
    const bool costs = theirs.KarmaLostForKillThisTeam;
    Log::Error("{}{} {} {} {}", costs ? "Karma lost " : "Karma add ", theirs.UniqueTeamID, mine.UniqueTeamID,
               BoolText(costs), BoolText(mine.KarmaLostForKillOtherTeams));
    if (costs)
        profile.LostKarma(amount);
    else
        profile.AddKarma(amount);
}

bool IsPeaceful() {
    return Virtual::getGamemodeID() == static_cast<int>(GamemodeType::Sandbox) &&
           Virtual::GetGameSetting("PVP", "True") != "True";
}

void ReportTimeOfDeath() {
    const auto best = Virtual::v->GlobalInGameEvents().BestPlayersData;
    const auto clock = TimeUpdater::instance;
    if (!best || !clock) return;
    best->AddMyPretendent("firstdeath", clock->LastTimeInSeconds);
    // With a RoundTime of 300 and a clock value of 120, the entries are 120 for "firstdeath" and
    // 180 for "enddeath".
    best->AddMyPretendent("enddeath", TruncateToInt(static_cast<double>(clock->RoundTime) - clock->LastTimeInSeconds));
}

} // namespace

void PlayerHealth::Describe(TypeInfo<PlayerHealth>& type) {
    type.Field("MaxHealth", &PlayerHealth::MaxHealth)
        .Field("DamagePersent", &PlayerHealth::DamagePersent)
        .Field("ModelController", &PlayerHealth::ModelController)
        .Field("MyRules", &PlayerHealth::MyRules)
        .Field("FireObject", &PlayerHealth::FireObject)
        .State("PlayerFire_Active", &PlayerHealth::PlayerFire_Active)
        .State("AdditiveBodyData", &PlayerHealth::AdditiveBodyData)
        .State("MyPlayerID", &PlayerHealth::MyPlayerID)
        .Action("DoFireActive", &PlayerHealth::DoFireActive)
        .Action("AddHealth", &PlayerHealth::AddHealth)
        .Remote("SyncPlayer", &PlayerHealth::SyncPlayer)
        .Remote("registerBodyData", &PlayerHealth::registerBodyData)
        .Remote("unregisterBodyData", &PlayerHealth::unregisterBodyData)
        .Remote("SetDamagePersent", &PlayerHealth::SetDamagePersent)
        .Remote("addHealth", &PlayerHealth::addHealth)
        .Remote("SyncFireActive", &PlayerHealth::SyncFireActive);
}

void PlayerHealth::OnCreate() {
    if (!RView->IsMine()) return;
    Virtual::v->GlobalInGameEvents().Health = this;
    myPlayer = Virtual::v->MyPlayer();
    MyPlayerID = RView->PlayerID();
    // The other machines look up the match record by this id; buffering brings it to those who
    // join later.
    RView->RPC("SyncPlayer", *this, RpcTarget::OthersBuffered, MyPlayerID);
}

void PlayerHealth::OnDestroy() {
    if (!DropsCallsWhenDestroyed()) return;
    Virtual::RemoveRPCs(RView);
    dead = true;
}

Ref<PlayerOnServer_Main> PlayerHealth::MyPlayer() {
    // The record may appear after the character, so an empty result is looked up again on the next
    // call; once found it is kept.
    if (!myPlayer && MainModeLoad::instance) myPlayer = MainModeLoad::instance->GetPlayerByOwnerID(MyPlayerID);
    return myPlayer;
}

void PlayerHealth::ApplyDamage(const AttackerInfo& info) {
    // A NaN would stick: std::max(NaN, 0.0f) gives NaN, and `Health <= 0` would then be false
    // after every later hit.
    if (!std::isfinite(info.DMG)) return;
    const Ref<PlayerOnServer_Main> target = MainModeLoad::instance->GetPlayerByOwnerID(RView->PlayerID());
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    const bool self = target == me;
    // Until the preparation ends, hits on others are dropped unless the mode allows them; damage
    // to oneself still counts.
    if (!self && !mode->RoundPrepareEnded && !mode->EnableDamageInRoundPrepare) return;
    if (!target) Log::Error("Target player is null!");
    if (!me) Log::Error("My player is null!");
    if (!target || !me) return;
    if (self) Log::Error("My player is target Player!");

    const RoleInfo* mine = me->Role();
    const RoleInfo* theirs = target->Role();
    if (mine && theirs) {
        // Karma is settled before the team check, with the damage as it was before the owner's
        // roll. World damage leaves karma alone, and if either player has no role, both rules are
        // skipped and the hit goes on.
        if (info.Weapon != AttackerInfo::WorldWeapon) ChangeKarma(*mine, *theirs, self, TruncateToInt(info.DMG));
        if (!self && mine->UniqueTeamID == theirs->UniqueTeamID && !mode->TeamDamageEnabled) return;
    }
    Damager::ApplyDamage(info);
}

void PlayerHealth::SyncDamage(AttackerInfo info) {
    if (!RView->IsMine() || IsPeaceful()) return;
    const auto crosshair = Get<ToModelLinks>()->CrosshairController;
    if (crosshair && info.HasDamagePosition && IsFinite(info.DamageFromPosition))
        crosshair->UpdateDamagePosition(info.DamageFromPosition);

    // Rolled on the owner alone, so there is one result. A hit of 40 with a factor of 0.5 and a
    // roll of 0.9 deals 18, taking 100 health to 82. Very small hits can round to 0.
    info.DMG = static_cast<float>(RoundToInt(info.DMG * (DamagePersent * Random::Float(WeakestRoll, 1))));
    Health = std::max(Health - info.DMG, 0.0f);
    if (info.Flamethrower) Ignite(info);
    // Must come before DieOnce, because Die takes the last entry as the killing hit. Hits that
    // round to 0 are left out and earn no credit.
    if (info.DMG > 0) LastAttackers.push_back(info);
    if (Health <= 0) DieOnce();
}

void PlayerHealth::Ignite(const AttackerInfo& info) {
    if (!PlayerFire_Active) SyncFireState(true);
    FireLastAttack = info;
    // Burning time adds up: a new flame hit with 10 seconds left makes it 25. Restarting the timer
    // keeps two of them from ticking at once.
    FireTime += BurnSeconds;
    CancelInvoke("DoFireActive");
    InvokeEvery("DoFireActive", 1, 1);
}

void PlayerHealth::DoFireActive() {
    // The count drops before the damage, so a fire of 15 seconds deals 14 ticks and goes out on
    // the fifteenth.
    if (--FireTime <= 0) {
        FireTime = 0;
        CancelInvoke("DoFireActive");
        SyncFireState(false);
        return;
    }
    // With the flag still set, each tick would reach Ignite and add another 15 seconds, so the
    // fire would not end.
    FireLastAttack.Flamethrower = false;
    const std::size_t hits = LastAttackers.size();
    // This runs on the burning player's own machine, so the tick counts as damage to oneself: it
    // moves no karma and passes the team check, while the entry still names who lit the fire. The
    // size comparison relies on SyncDamage having run by the time this returns. A tick that dealt
    // nothing sets the damage to 0, and the remaining ticks then deal nothing either.
    ApplyDamage(FireLastAttack);
    // Each tick starts from what the last one dealt, so a fire dies down.
    FireLastAttack.DMG = LastAttackers.size() > hits ? LastAttackers.back().DMG : 0;
}

void PlayerHealth::SyncFireState(bool active) {
    SyncFireActive(active);
    RView->RPC("SyncFireActive", *this, RpcTarget::Others, active);
}

void PlayerHealth::SyncFireActive(bool active) {
    PlayerFire_Active = active;
    if (FireObject) FireObject->SetActive(active);
}

void PlayerHealth::OnTriggerEnter(Collider& other) {
    // This skips ApplyDamage and its rules. Earlier attackers stay listed, so a player who was
    // shot and then falls into such a volume is credited to the last shooter.
    if (other.Object().Tag() == "Death" && RView->IsMine()) DieOnce();
}

void PlayerHealth::Die() {
    ReportTimeOfDeath();
    const Ref<DeadPlayer_Info> body = LeaveBody();
    const AttackerInfo last =
        LastAttackers.empty() ? AttackerInfo::GenerateWorld(WorldKillDamage) : LastAttackers.back();
    Guarded("crediting a death", [&] {
        // Scores and the killer's trace depend on a body having been left; OnPlayerDead is raised
        // either way.
        if (body) {
            CreditAttackers();
            body->UpdateDNA_ToOther({last.Weapon,
                                     last.DMG,
                                     last.Karma,
                                     last.Flamethrower,
                                     last.AttackerPlayerID,
                                     false,
                                     {},
                                     {"LastUser", "PlayerDead"}});
        }
        InvokeOnPlayerDead(last);
    });
    AddTimeToRound();
    Damager::Die();
}

// Empty when the model has not loaded, the spawn fails or the ragdoll has no DeadPlayer_Info. In
// the last case the ragdoll is still given to the match record.
Ref<DeadPlayer_Info> PlayerHealth::LeaveBody() {
    if (!ModelController->ModelIsLoaded) return {};
    const Transform& model = *ModelController->ModelTransform;
    const Ref<SceneObject> ragdoll =
        Virtual::Instantiate(ModelController->LastModel.RagdollResource, model.Position(), model.Rotation());
    if (!ragdoll) return {};
    if (MyPlayer()) myPlayer->SetRagdoll(ragdoll);
    const auto body = ragdoll->Get<DeadPlayer_Info>();
    if (body) body->SyncAdditiveData(AdditiveBodyData);
    return body;
}

// Every recorded hit before the last earns its attacker an assist, repeats included. For hits by
// A, B, A and C, A gets 20, B gets 10, and C gets 100 and the kill. The victim's own hits earn
// nothing, and if the last attacker cannot be found no one scores, but the death still counts.
void PlayerHealth::CreditAttackers() {
    if (!Virtual::v->GameModeBase()->RoundInProgress) return;
    const Ref<PlayerOnServer_Main> me = MyPlayer();
    if (const auto killer = LastAttackers.empty() ? nullptr : LastAttackers.back().FindPlayer()) {
        for (std::size_t i = 0; i + 1 < LastAttackers.size(); ++i)
            if (const auto helper = LastAttackers[i].FindPlayer(); helper && helper != me)
                helper->AddScore(AssistScore);
        if (killer != me) {
            killer->AddKill(1);
            killer->AddScore(KillScore);
        }
    }
    me->AddDeath(1);
}

void PlayerHealth::AddTimeToRound() {
    const RoleInfo* role = MyPlayer() ? myPlayer->Role() : nullptr;
    if (role && TimeUpdater::instance) TimeUpdater::instance->AddTime(role->DeadAddTime);
}

void PlayerHealth::DestroyOrNot() {
    Virtual::v->GlobalInGameEvents().InvokeOnMyPlayerDie();
    Damager::DestroyOrNot();
}

void PlayerHealth::AddHealth(float amount) {
    // The limit is applied once, here, and the others receive the resulting step: at 90 of 100,
    // healing by 25 sends 10.
    const float healed = std::min(amount, MaxHealth - Health);
    addHealth(healed);
    RView->RPC("addHealth", *this, RpcTarget::OthersBuffered, healed);
}

void PlayerHealth::addHealth(float amount) {
    // Testing the sum rejects a NaN or infinite amount and also an overflow, leaving the health as
    // it was.
    if (std::isfinite(Health + amount)) Health += amount;
}

void PlayerHealth::UpdateDamagePersent(float factor) {
    SetDamagePersent(factor);
    RView->RPC("SetDamagePersent", *this, RpcTarget::OthersBuffered, factor);
}

void PlayerHealth::SetDamagePersent(float factor) {
    // A factor that is not finite would spoil the product in SyncDamage, so the old one is kept.
    if (std::isfinite(factor)) DamagePersent = factor;
}

void PlayerHealth::RegisterBodyData(const std::string& token) {
    RView->RPC("registerBodyData", *this, RpcTarget::AllBuffered, token);
}

void PlayerHealth::UnregisterBodyData(const std::string& token) {
    RView->RPC("unregisterBodyData", *this, RpcTarget::AllBuffered, token);
}

void PlayerHealth::unregisterBodyData(const std::string& token) {
    // Removes one entry only: a token registered twice needs two removals, and an unknown token
    // changes nothing.
    const auto found = std::ranges::find(AdditiveBodyData, token);
    if (found != AdditiveBodyData.end()) AdditiveBodyData.erase(found);
}

} // namespace game
