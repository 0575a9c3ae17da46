#pragma once

#include "game/Game.h"
#include "game/framework/catalogues/AppearanceDB.h"
#include "network/VelmoraSyncView.h"

namespace game {

class ModelController;

/// Shows a player's trail and hat to everyone.
class SyncItems : public Component {
public:
    static void Describe(TypeInfo<SyncItems>& type);

    /// For the view from inside the head; they also hold for a hat that is yet to load.
    void HideHat() { SetHatHidden(true); }
    void ShowHat() { SetHatHidden(false); }

    Ref<VelmoraSyncView> RView;
    Ref<ModelController> Model;
    Ref<Transform> TrailParrent;

    std::string Trail = "None", Hat = "None";
    Ref<SceneObject> TrailObject, HatObject;
    bool LastHidedHat = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void SyncItemData(const std::string& trail, const std::string& hat);
    void ShowTrail();
    void PutOnHat();
    void SetHatHidden(bool hidden);
};

} // namespace game
