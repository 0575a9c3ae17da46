/*
 * Sets the stage for item previews: a backdrop that fades, a camera fitted to a widget and an
 * object that circles to show its trail. Each part works from its own update, and pages only set
 * targets, such as the backdrop's colours, which later frames move towards.
 */
#include "game/economy/items/ItemStage.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/economy/items/WeaponSwitcher.h"

namespace game {

namespace {

constexpr float FadeSeconds = 0.2f;

} // namespace

REGISTER_COMPONENT(ItemBackdrop, Component);

void ItemBackdrop::Describe(TypeInfo<ItemBackdrop>& type) {
    type.Field("Gradient", &ItemBackdrop::Gradient)
        .Field("Group", &ItemBackdrop::Group)
        .State("LerpProgress", &ItemBackdrop::LerpProgress);
}

void ItemBackdrop::ChangeColor(Color top, Color bottom) {
    // Starts from the colours on screen, not the last targets, so a change in the middle of a fade
    // doesn't jump. Without a gradient the lower colour starts as the upper one.
    lastUpColor = Gradient->Color;
    lastDownColor = Gradient->Gradient.value_or(lastUpColor);
    upColor = top;
    downColor = bottom;
    colorProgress = 0;
}

void ItemBackdrop::OnUpdate() {
    // A frame of 0.05 seconds makes a step of 0.25, so a fade takes four such frames. The opacity
    // is set before the early return because it fades independently of the colours.
    const float step = Time::Delta() / FadeSeconds;
    LerpProgress = Clamp(LerpProgress + (open ? -step : step), 0.0f, 1.0f);
    Group->Alpha = 1 - LerpProgress;
    if (colorProgress >= 1) return;
    colorProgress = std::min(colorProgress + step, 1.0f);
    Gradient->Color = lastUpColor + (upColor - lastUpColor) * colorProgress;
    Gradient->Gradient = lastDownColor + (downColor - lastDownColor) * colorProgress;
}

REGISTER_COMPONENT(PreviewFrame, Component);

void PreviewFrame::Describe(TypeInfo<PreviewFrame>& type) {
    type.Field("Camera", &PreviewFrame::Camera).Field("Focus", &PreviewFrame::Focus).Field("Size", &PreviewFrame::Size);
}

void PreviewFrame::OnLateUpdate() {
    const WidgetArea area = Get<Rect>()->Area();
    // The smaller ratio makes the whole part fit: 400 by 600 pixels for 2 by 2 metres gives 200
    // pixels a metre.
    const Vec2 fit = area.Size * Canvas::ScreenScale() / Size;
    const float pixelsInMetre = std::min(fit.x, fit.y);
    if (pixelsInMetre <= 0) return;
    const Vec2 halfScreen = Vec2(Screen::Width(), Screen::Height()) / 2.0f;
    // The distance, in pixels, at which the view is as high as the screen: 540 for a height of
    // 1080 and a field of view of 90 degrees. At 200 pixels a metre the camera stands 2.7 metres
    // back. The widget's offset from the middle shifts it sideways, and its rotation stays as it
    // is.
    const float depth = halfScreen.y / std::tan(glm::radians(Camera->FieldOfView) / 2);
    Transform& eye = Camera->GetTransform();
    eye.SetPosition(Focus - eye.DirectionToWorld(Vec3(area.Center() - halfScreen, depth)) / pixelsInMetre);
}

REGISTER_COMPONENT(TrailPreview, Component);

void TrailPreview::Describe(TypeInfo<TrailPreview>& type) {
    type.Field("Switcher", &TrailPreview::Switcher)
        .Field("center", &TrailPreview::center)
        .Field("axis", &TrailPreview::axis)
        .Field("radius", &TrailPreview::radius)
        .Field("radiusSpeed", &TrailPreview::radiusSpeed)
        .Field("rotationSpeed", &TrailPreview::rotationSpeed);
}

Vec3 TrailPreview::OnOrbit(Vec3 point) const {
    return center->Position() + Normalized(point - center->Position()) * radius;
}

void TrailPreview::OnUpdate() {
    if (Switcher->CurrentPage != "Trail") return;
    const Quat turn = AroundAxis(axis, rotationSpeed * Time::Delta());
    const Vec3 turned = center->Position() + turn * (GetTransform().Position() - center->Position());
    GetTransform().SetRotation(turn * GetTransform().Rotation());
    // The turn keeps the distance from the centre, so this step alone corrects the radius, by at
    // most radiusSpeed a second.
    GetTransform().SetPosition(MoveTowards(turned, OnOrbit(turned), radiusSpeed * Time::Delta()));
}

} // namespace game
