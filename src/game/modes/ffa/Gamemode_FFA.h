#pragma once

#include "game/modes/RosterGamemode.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

/// Everyone against everyone. Each round begins with empty counters.
class Gamemode_FFA : public RosterGamemode {
private:
    void GenerateStartRoundAllPlayersTeam() override;
};

/// Shows the local player's way to the kill limit.
class FFA_PlayerKills : public Component {
public:
    static void Describe(TypeInfo<FFA_PlayerKills>& type);

    Ref<engine::Text> Text;
    Ref<Image> FillImage;

private:
    void OnCreate() override { InvokeEvery("UpdateKills", 0, 1); }
    void UpdateKills();
};

} // namespace game
