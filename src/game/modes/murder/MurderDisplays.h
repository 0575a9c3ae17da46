#pragma once

#include "game/hud/combat/TargetLabels.h"

namespace game {

class MurderClueController;

/// The alias of the player, or of the body, under the crosshair.
class ShowHitedPlayer_Murder : public TargetLabel {
public:
    static void Describe(TypeInfo<ShowHitedPlayer_Murder>& type);

    Ref<Text> Health;

private:
    bool Fill(const SceneObject& target) override;
    bool ShowAlias(std::uint64_t playerID, const std::string& health);
};

/// The way to the gun, "1/3", until it has been earned.
class ShowClueCount : public Component {
public:
    static void Describe(TypeInfo<ShowClueCount>& type);

    Ref<MurderClueController> Clues;
    Ref<Text> Count;

private:
    void OnUpdate() override;
};

} // namespace game
