#pragma once

#include "game/Game.h"
#include "game/framework/Callbacks.h"
#include "network/VelmoraSyncView.h"

namespace game {

class Mobile;
class PersonController;
class WeaponController;

/// Whether the character aims its weapon. The owner decides, and every copy raises the event.
class AimController : public Component {
public:
    static void Describe(TypeInfo<AimController>& type);

    /// The local player's.
    static inline Ref<AimController> instance;

    /// Sets it for everyone.
    void SetAim(bool aim);

    Ref<VelmoraSyncView> RView;
    Ref<Mobile> mobile;
    Ref<game::PersonController> PersonController;

    bool Aim = false;
    VoidMethodBool OnAimCameraChanged;

private:
    void OnCreate() override;
    void OnStart() override { SetEnabled(RView->IsMine() && WeaponController); }
    void OnUpdate() override;
    bool CanToggle() const;
    bool MustStop() const;
    void InvokeOnAimCameraChanged(bool b);

    Ref<game::WeaponController> WeaponController;
};

} // namespace game
