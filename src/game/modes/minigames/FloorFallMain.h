#pragma once

#include "game/modes/minigames/MinigamesMainSystem.h"

namespace game {

/// One tile of the falling floor.
struct FloorPart {
    static void Describe(TypeInfo<FloorPart>& type);

    /// The whole tile, its solid look and its warning look.
    Ref<SceneObject> All, ObjActive, ObjDeactivating;
    bool Active = true;
    bool DestroyInProgress = false;
};

/// Drops the floor's tiles one by one, ever sooner. The master client picks them.
class FloorFallMain : public MinigamesBaseScript {
public:
    static void Describe(TypeInfo<FloorFallMain>& type);

    void DoUpdate() override;
    void ResetToDefault() override;

    Ref<VelmoraSyncView> RView;
    /// When content lists none, each child is a tile, with the children "Solid" and "Warning".
    std::vector<FloorPart> FloorList;
    /// When the next fall begins, and how much sooner each one comes by now.
    double LastStartDestroyTime = 0;
    float TimeOffset = 0;

private:
    enum class Stage { Solid, Warning, Gone };

    void OnCreate() override;
    Routine Fall();
    void SyncPrepare(std::int16_t index) { Show(index, Stage::Warning); }
    void SyncDeactivate(std::int16_t index) { Show(index, Stage::Gone); }
    void Show(int index, Stage stage);
};

} // namespace game
