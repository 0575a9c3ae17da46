#pragma once

#include "game/economy/ItemTile.h"
#include "game/menu/MenuBaseScript.h"

namespace game {

/// Lists the owned primary and secondary weapons. It offers nothing to do with them, and says so.
class MenuInventoryPage : public MenuBaseScript {
public:
    static void Describe(TypeInfo<MenuInventoryPage>& type);

    void TheMenuOpened() override;
    void ReDraw();
    /// A click on any row.
    void Selected() { InventoryInDevelopement->SetActive(true); }
    void HideInventoryInDevelopement() { InventoryInDevelopement->SetActive(false); }

    TilePool Rows;
    std::vector<Asset<AppearanceDB>> AppearanceDBs;
    Ref<SceneObject> InventoryInDevelopement;
};

} // namespace game
