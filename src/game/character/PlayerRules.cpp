/*
 * Holds what a character is allowed to do and whether its identity is shown, and takes its gender
 * from the loaded model.
 */
#include "game/character/PlayerRules.h"

#include "engine/animation/Animator.h"
#include "game/character/ModelController.h"

namespace game {

REGISTER_COMPONENT(PlayerInfo, Component);
REGISTER_COMPONENT(PlayerRules, Component);

void PlayerRules::Describe(TypeInfo<PlayerRules>& type) {
    type.Field("RView", &PlayerRules::RView)
        .Field("Model", &PlayerRules::Model)
        .Field("MyInfo", &PlayerRules::MyInfo)
        .Field("CanStand", &PlayerRules::CanStand)
        .Field("FirstPerson", &PlayerRules::FirstPerson)
        .Field("ThirdPerson", &PlayerRules::ThirdPerson)
        .Field("ShowPlayerInfo", &PlayerRules::ShowPlayerInfo)
        .State("PlayerGender", &PlayerRules::PlayerGender)
        .Remote("SetShowPlayerInfo", &PlayerRules::SetShowPlayerInfo);
}

void PlayerRules::OnCreate() {
    Model->OnModelLoaded.Add(this, [this](const auto&, const auto&, Gender gender) { SetPlayerGender(gender); });
}

void PlayerRules::UpdateShowPlayerInfo(bool show) {
    // Applied here at once, so the caller sees the new value; the buffered call brings it to the
    // others, including later arrivals.
    SetShowPlayerInfo(show);
    RView->RPC("SetShowPlayerInfo", *this, RpcTarget::OthersBuffered, show);
}

void PlayerRules::SetPlayerGender(Gender gender) {
    // Stored before the callback, so listeners read the new gender. They are called even if it is
    // unchanged.
    playerGender = gender;
    OnChengedPlayerGender.Raise();
}

} // namespace game
