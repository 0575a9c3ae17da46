#pragma once

#include "game/Game.h"
#include "game/framework/Callbacks.h"
#include "network/VelmoraSyncView.h"

namespace game {

class ModelController;

/// What the character is touching.
class PlayerInfo : public Component {
public:
    bool InWater = false;
};

/// What a character may do, and whether others see who it is.
class PlayerRules : public Component {
public:
    static void Describe(TypeInfo<PlayerRules>& type);

    /// Sets it for everyone.
    void UpdateShowPlayerInfo(bool show);
    Gender PlayerGender() const { return playerGender; }
    void SetPlayerGender(Gender gender);

    Ref<VelmoraSyncView> RView;
    Ref<ModelController> Model;
    Ref<PlayerInfo> MyInfo;
    /// When false, the character is held in a crouch.
    bool CanStand = true;
    /// The views that are allowed.
    bool FirstPerson = true;
    bool ThirdPerson = true;
    bool ShowPlayerInfo = true;
    VoidMethod OnChengedPlayerGender;

private:
    void OnCreate() override;
    void SetShowPlayerInfo(bool show) { ShowPlayerInfo = show; }

    Gender playerGender = Gender::Man;
};

} // namespace game
