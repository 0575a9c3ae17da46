#pragma once

#include "game/menu/MenuTypes.h"

namespace engine {
class Camera;
}

namespace game {

class WeaponSwitcher;

/// The gradient in a quality's colours that covers the menu's background while an item page is open.
class ItemBackdrop : public Component {
public:
    static void Describe(TypeInfo<ItemBackdrop>& type);

    /// Both fade.
    void SetOpen(bool value) { open = value; }
    void ChangeColor(Color top, Color bottom);

    Ref<Image> Gradient;
    Ref<WidgetGroup> Group;
    /// 0 while an item page is open, and 1 while none is.
    float LerpProgress = 1;

private:
    void OnEnable() override { LerpProgress = 1; }
    void OnUpdate() override;

    bool open = false;
    Color lastUpColor, lastDownColor, upColor, downColor;
    float colorProgress = 1;
};

/// Moves a camera so that a part of the stage fills this widget, whatever the screen's shape.
class PreviewFrame : public Component {
public:
    static void Describe(TypeInfo<PreviewFrame>& type);

    Ref<engine::Camera> Camera;
    /// The middle and the extent of that part, in metres.
    Vec3 Focus;
    Vec2 Size{2};

private:
    void OnLateUpdate() override;
};

/// Circles a centre while the trail page is open, so that the trail on it shows.
class TrailPreview : public Component {
public:
    static void Describe(TypeInfo<TrailPreview>& type);

    Ref<WeaponSwitcher> Switcher;
    Ref<Transform> center;
    Vec3 axis = Axis::Up;
    float radius = 1;
    float radiusSpeed = 1;
    /// Degrees a second.
    float rotationSpeed = 180;

private:
    void OnStart() override { GetTransform().SetPosition(OnOrbit(GetTransform().Position())); }
    void OnUpdate() override;
    Vec3 OnOrbit(Vec3 point) const;
};

} // namespace game
