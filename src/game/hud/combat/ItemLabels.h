#pragma once

#include "game/framework/Callbacks.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// Labels for the item within reach under the crosshair.
namespace game {

class InventoryBase;
class MurderClueController;

/// The panel that offers an item.
struct ShowHitedWeapon {
    static void Describe(TypeInfo<ShowHitedWeapon>& type);

    void Show(const std::string& name, const Asset<Picture>& icon) const;

    Ref<SceneObject> All;
    Ref<Text> Name;
    Ref<Image> Icon;
};

/// Names a weapon on the ground.
class ShowHitedObject : public Component {
public:
    static void Describe(TypeInfo<ShowHitedObject>& type);

    Ref<InventoryBase> Inventory;
    ShowHitedWeapon HitedWeapon;

protected:
    virtual void OnHitedUpdate(bool has, Ref<ItemDataBase> item);
    virtual void HideWeaponButton() { HitedWeapon.All->SetActive(false); }

private:
    void OnCreate() override;
};

/// Also names a clue, for everybody but the murderer.
class ShowHitedObjectMurder : public ShowHitedObject {
public:
    static void Describe(TypeInfo<ShowHitedObjectMurder>& type);

    Ref<MurderClueController> ClueController;

private:
    void OnHitedUpdate(bool has, Ref<ItemDataBase> item) override;
};

/// What is left in a heal station, and the button that uses it.
class ShowHitedHealstationInfo : public Component {
public:
    static void Describe(TypeInfo<ShowHitedHealstationInfo>& type);

    Ref<InventoryBase> Inventory;
    Ref<Text> Info;
    Ref<SceneObject> HealButton;

private:
    void OnCreate() override;
    void OnHitedUpdate(bool has, Ref<ItemDataBase> item);
};

} // namespace game
