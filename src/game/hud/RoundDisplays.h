#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/toggles/MatchToggles.h"
#include "game/match/GameMode_Base.h"

namespace game {

/// A team's size against its share of the room: "2/8".
class ShowPlayersInTeam : public Component {
public:
    static void Describe(TypeInfo<ShowPlayersInTeam>& type);

    int TeamID = 0;
    Ref<Text> PlayersInTeam;

private:
    void OnEnable() override;
    void OnDisable() override { CancelInvoke("Refresh"); }
    void Refresh();
};

/// On a character: its owner's role, once the preparation is over.
class ShowRole : public Component {
public:
    static void Describe(TypeInfo<ShowRole>& type);

    Ref<SceneObject> All;
    Ref<engine::Image> Image;
    Ref<Text> Name;

private:
    void OnStart() override { SetEnabled(GetInParent<VelmoraSyncView>()->IsMine()); }
    void OnUpdate() override;
};

/// On a character: the role's initial, for the fellow members of a hidden team.
class ShowRoleIconOnPlayer : public SetActiveOnceByRole {
public:
    static void Describe(TypeInfo<ShowRoleIconOnPlayer>& type);

    Ref<Text> Name;
    Ref<Image> Icon;
    Ref<PlayerHealth> Health;

private:
    void OnCreate() override { Target().SetActive(false); }
    void Apply(const RoleInfo& myRole) override;
};

/// A notice on the local character that shows for five seconds when the preparation ends.
class RoundNotice : public Component {
public:
    static void Describe(TypeInfo<RoundNotice>& type);

    Ref<SceneObject> All;

protected:
    virtual void Show();
    void ShowAfterPreparation();
    /// The mode, on the local player's character only.
    Ref<Gamemode_Main> LocalGamemode() const;

private:
    void Hide() { All->SetActive(false); }
};

/// Names the player's role, and unlocks its achievement.
class ShowRoundStartRole : public RoundNotice {
public:
    static void Describe(TypeInfo<ShowRoundStartRole>& type);

    Ref<Text> Info;
    TranslatedText YourRole;

private:
    void OnStart() override { ShowAfterPreparation(); }
    void Show() override;
};

/// Says what to do; at once in a mode where players spawn at any time.
class ShowStartInfo : public RoundNotice {
private:
    void OnStart() override;
};

/// The round clock's display. It belongs in the mode's prefab.
class ShowTime : public Component {
public:
    static void Describe(TypeInfo<ShowTime>& type);

    Ref<Text> CurrentTime;
    TranslatedText TimeAdded, PrepareText;

private:
    void OnStart() override;
    void TimeUpdated(int seconds);
    void OnAddTime(bool newRound);
    void ShowAgain();

    /// The notice of added time is up.
    bool NoShow = false;
};

/// Base for a mode's list of players at the right of the screen.
class Gamemode_RightPlayerInfo_Base : public CustomBehaviour {
public:
    static void Describe(TypeInfo<Gamemode_RightPlayerInfo_Base>& type);

    static inline Ref<Gamemode_RightPlayerInfo_Base> instance;

    /// With `sync`, the other clients do the same.
    virtual void Show(PlayerOnServer_Main& player, bool sync);
    virtual void Hide(PlayerOnServer_Main& player, bool sync);

protected:
    virtual void PreparePool() {}

private:
    void AwakeMe() override;
    void Sync_Show(std::uint64_t playerID);
    void Sync_Hide(std::uint64_t playerID);
};

} // namespace game
