#pragma once

#include "game/hud/toggles/SetActiveBy.h"
#include "game/match/RoleInfo.h"
#include "game/social/voice/VoiceChatShow.h"

namespace game {

class WeaponController;

/// While the in-game menu is in one state.
class SetActiveByMenu : public SetActiveBase {
public:
    static void Describe(TypeInfo<SetActiveByMenu>& type);

    std::string MyMenu = "Game";

private:
    void OnStart() override;
    void MenuChanged(const std::string& menu);
};

/// Decides once, by the local player's role, as soon as a round runs.
class SetActiveOnceByRole : public SetActiveBase {
public:
    static void Describe(TypeInfo<SetActiveOnceByRole>& type);

protected:
    void OnStart() override { InvokeEvery("Check", 1, 1); }
    virtual void Apply(const RoleInfo& myRole) = 0;

private:
    void Check();
};

/// For one role.
class SetActiveByRole : public SetActiveOnceByRole {
public:
    static void Describe(TypeInfo<SetActiveByRole>& type);

    std::string RoleName;

private:
    void Apply(const RoleInfo& myRole) override { Target().SetActive(myRole.Name == RoleName); }
};

/// A talk button: shown when voice is on and the role may talk that way.
class SetActiveByVoiceChat : public SetActiveOnceByRole {
public:
    static void Describe(TypeInfo<SetActiveByVoiceChat>& type);

    ChatTalkType IfNotThisTalk = ChatTalkType::Global;

private:
    void OnStart() override;
    void Apply(const RoleInfo& myRole) override;
};

/// Follows the local character's held weapon.
class SetActiveByHeldWeapon : public SetActiveBase {
public:
    static void Describe(TypeInfo<SetActiveByHeldWeapon>& type);

    Ref<game::WeaponController> WeaponController;

protected:
    virtual bool Shown() const = 0;

private:
    void OnCreate() override;
};

/// While the weapon is one that gets reloaded.
class SetActiveByNeedReload : public SetActiveByHeldWeapon {
private:
    bool Shown() const override;
};

/// While one weapon is held.
class SetActiveByWeapon : public SetActiveByHeldWeapon {
public:
    static void Describe(TypeInfo<SetActiveByWeapon>& type);

    std::string WeaponName;

private:
    bool Shown() const override;
};

/// The team choice panel: shown, in a mode that asks for it, until the local player has chosen.
class SetActiveByTeamSelect : public SetActiveBase {
public:
    static void Describe(TypeInfo<SetActiveByTeamSelect>& type);

    /// The team that a player who wants `wanted` gets, given the sizes of teams 0 and 1.
    static int BalancedTeam(int wanted, int first, int second);

    void SelectTeam(int team);

    TranslatedText AutobalanceMessage;

private:
    void OnStart() override;
    void GamemodeIsReady();
    void Check();
};

/// The button for choosing a team again.
class SetActiveByTeamSelectEnabled : public SetActiveBase {
public:
    static void Describe(TypeInfo<SetActiveByTeamSelectEnabled>& type);

    /// Costs a living character its life.
    void RequestTeamSelect();

private:
    void OnStart() override;
};

} // namespace game
