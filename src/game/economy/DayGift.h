#pragma once

#include "game/framework/DateTime.h"
#include "game/menu/MenuBaseScript.h"

namespace game {

/// The widgets of one day of the cycle.
struct DayGiftClass {
    static void Describe(TypeInfo<DayGiftClass>& type);

    Ref<Image> IMG;
    /// Mark a gift already taken, and today's.
    Ref<SceneObject> Geted, CurrentGift;
};

/// A picture for each day of a cycle.
struct GiftPack {
    static void Describe(TypeInfo<GiftPack>& type);

    std::vector<Asset<Picture>> Pack;
};

/// Greets a returning player with silver. Days are counted by the network's time, never by the device's.
class DayGift : public MenuBaseScript {
public:
    static void Describe(TypeInfo<DayGift>& type);

    void TheMenuOpened() override;
    void TakeGift();

    Ref<SceneObject> All;
    std::vector<DayGiftClass> Gifts;
    /// With fewer than two packs the fifth day is never reached.
    std::vector<GiftPack> GiftSprites;
    /// The popup that confirms the gift, and what fades it.
    Ref<SceneObject> GetedGift;
    Ref<WidgetGroup> GetGiftAlpha;
    Ref<Text> CoinsGeted;
    Asset<Sound> TakenSound;
    Ref<MenuSwitcher> MenuController;

private:
    void OnDisable() override { GetedGift->SetActive(false); }
    void ShowSlots(int today);
    Routine ShowPopup();

    int DayPack = 0;
    bool DoNewDay = false;
    /// The offered gift's place in the cycle once it is taken, and the time of the offer.
    std::uint8_t NextGiftDay = 0;
    DateTime DateNaw;
};

/// Spins a picture while it is shown.
class DayGiftRotate : public Component {
public:
    static void Describe(TypeInfo<DayGiftRotate>& type);

    Ref<Image> MyImage;
    /// Degrees a second.
    Vec3 Rotation;

private:
    void OnUpdate() override;

    Vec3 DeltaRotation;
};

} // namespace game
