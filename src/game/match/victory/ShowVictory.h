#pragma once

#include "game/hud/MoneySystem_Base.h"
#include "game/match/Gamemode_Main.h"

namespace engine {
class Image;
}

namespace game {

/// Reward lines, of which one is drawn each time.
struct Mafia_VictoryType {
    static void Describe(TypeInfo<Mafia_VictoryType>& type);

    /// One line, or none from an empty table.
    std::vector<MoneySystem_Text> RandomData() const;

    std::vector<MoneySystem_Text> VictoryData;
};

/// One line of the victory panel: a category and its best player.
struct BestPlayerRow {
    static void Describe(TypeInfo<BestPlayerRow>& type);

    Ref<Text> Info, Nickname;
};

/// Shows the winning team for a few seconds, and pays the local player for the round.
class ShowVictoryBase : public CustomBehaviour {
public:
    static void Describe(TypeInfo<ShowVictoryBase>& type);

    static inline Ref<ShowVictoryBase> instance;

    Ref<SceneObject> AllObject;
    Ref<Image> WinColor;
    Ref<Text> WinText;
    std::vector<BestPlayerRow> BestPlayers;
    Ref<Gamemode_Main> Gamemode;
    float ShowTime = 5;
    /// For taking part, and for being on the winning side.
    Mafia_VictoryType OnlyForPlay, YourTeamVictory;

protected:
    virtual void DoMoneyVictory(std::uint64_t winner);
    virtual void DoVictoryPanel(std::uint64_t winner);
    virtual void DoPretendents();
    /// What the local player gets for being on the winning side; also counts the win.
    virtual std::vector<MoneySystem_Text> RewardWin(const RoleInfo& myRole);

    /// Adds the round's progress, and gives its reward lines.
    std::vector<MoneySystem_Text> CollectRewards(const RoleInfo& winningTeam);
    void ShowPanel(Color color, const std::string& text);

private:
    void AwakeMe() override;
    void OnShowVictory(std::uint64_t winner);
    void HideWin() { AllObject->SetActive(false); }
    const RoleInfo* TeamAt(std::uint64_t index) const;
};

/// For the modes that one player wins: shows that player's name, and pays coins only there.
class PlayerShowVictory : public ShowVictoryBase {
private:
    void DoMoneyVictory(std::uint64_t winner) override;
    void DoVictoryPanel(std::uint64_t winner) override;
    void DoPretendents() override {}
};

/// A race that also ends when the clock runs out.
class Bhop_ShowVictory : public PlayerShowVictory {
private:
    void StartMe() override;
};

class Surf_ShowVictory : public PlayerShowVictory {};

/// A win pays more the more players there are, and is not counted.
class FFA_ShowVictory : public PlayerShowVictory {
private:
    std::vector<MoneySystem_Text> RewardWin(const RoleInfo& myRole) override;
};

} // namespace game
