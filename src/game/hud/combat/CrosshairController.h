/*
 * Holds the settings and the running state of the crosshair and its damage ring. The ring is a
 * plain struct that the controller drives: Prepare opens a time window, and repeated Fade calls
 * turn the elapsed time into opacity. Other code reaches the local player's controller through the
 * static instance, which is set on start for the owned character.
 */
#pragma once

#include "game/weapons/WeaponGunBase.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class Image;
class Rect;
class WidgetGroup;
} // namespace engine

namespace game {

class LerpCamera;

// The values index the colour table in Paint, so the order here and there must match.
enum class CrosshairColor { None, Aggresive, NotAggresive };

/// One kind of crosshair.
struct CrosshairDB {
    static void Describe(TypeInfo<CrosshairDB>& type);

    game::CrosshairType CrosshairType = game::CrosshairType::Normal;
    Ref<SceneObject> All;
};

/// The ring that points to where the latest damage came from.
struct DamageFromPosition {
    static void Describe(TypeInfo<DamageFromPosition>& type);

    /// Opacities run from 0 to 255.
    float AlphaNow() const;
    void SetAlphaNow(float alpha);
    void Prepare(Vec3 point);
    void Fade();

    Ref<SceneObject> Ring;
    Ref<Transform> RingTransform;
    Ref<WidgetGroup> RingGroup;
    float NormalAlpha = 255;
    float DisabledAlpha = 0;
    // Seconds of fade-out, counted from EndTime.
    float DisableLerpTime = 1;
    // Seconds of fade-in. Keep it below ShowTime: the flag that leads to the fade-out is set only
    // before EndTime.
    float EnableLerpTime = 0.3f;
    float ShowTime = 2;

    Vec3 Point;
    double StartTime = 0;
    double EndTime = 0;
    // True from the end of the fade-in to the end of the fade-out; selects the phase in Fade.
    bool EnabledNow = false;
};

/// The crosshair, the sniper scope, the hit marker and the damage ring of a character.
class CrosshairController : public Component {
public:
    static void Describe(TypeInfo<CrosshairController>& type);

    /// The local player's.
    static inline Ref<CrosshairController> instance;

    /// Widens the crosshair for a moment.
    void AddSize(float amount) { FireValue += amount; }
    virtual void ShowHit();
    void UpdateDamagePosition(Vec3 position);
    void ChangeCrosshair(CrosshairType type) { LastCrosshair = type; }

    CrosshairDB NormalCrosshair;
    CrosshairDB SniperCrosshair;
    Ref<Rect> MainImageTR;
    Ref<SceneObject> Hit;
    std::vector<Ref<Image>> AimImages;
    Color NormalColor;
    Color AggresiveColor;
    Color NotAggresiveColor;
    DamageFromPosition DamageFromPositionContainer;

    Ref<Mobile> mobile;
    Ref<VelmoraSyncView> RView;
    Ref<game::AimController> AimController;
    Ref<PhysicsCaster> Caster;
    Ref<game::WeaponController> WeaponController;
    Ref<game::LerpCamera> LerpCamera;
    Ref<Transform> PlayerTransform;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnWeaponChanged(TypeOfWeapon type);
    void StopHit() { Hit->SetActive(false); }
    void RedrawRing();
    void Resize();
    CrosshairColor ColorOfTarget() const;
    void Paint(CrosshairColor color);

    CrosshairType LastCrosshair = CrosshairType::Disabled;
    // Starts different from None, otherwise the first Paint in OnCreate would see no change and
    // leave the images uncoloured.
    CrosshairColor LastCrosshairColor = CrosshairColor::Aggresive;
    // The current size in the units of MainImageTR, not a factor; it carries the easing from one
    // frame to the next.
    float lastScale = 1;
    // Spread from AddSize, as a multiple of the resting size.
    float FireValue = 0;
    float angle = 0;
};

} // namespace game
