#pragma once

#include "game/Game.h"
#include "network/VelmoraSyncView.h"

namespace game {

/// Puts an item of the map back in its place when the first round starts.
class ItemObserverHelper : public Component {
public:
    static void Describe(TypeInfo<ItemObserverHelper>& type);

    Ref<VelmoraSyncView> RView;
    /// The observed item.
    Ref<VelmoraSyncView> ViewChild;
    bool AllowDestroy = true;
    bool AllowSpawn = true;

private:
    void OnStart() override;
    bool ReadInstantiatedData();
    void CheckSpawn();

    std::string spawnResource;
    Vec3 point;
    Quat rotation;
};

} // namespace game
