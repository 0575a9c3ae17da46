#include "engine/ui/controls/ScrollView.h"

#include "engine/scene/Time.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

constexpr float WheelStep = 110;
constexpr float GlideFriction = 5;
constexpr float SpeedResponse = 20;
constexpr float RestingSpeed = 10;
constexpr float ShortestThumb = 0.1f;
constexpr float ThumbGrabPixels = 8;

} // namespace

REGISTER_COMPONENT(ScrollView, Control);

void ScrollView::Describe(TypeInfo<ScrollView>& type) {
    type.Field("Content", &ScrollView::Content)
        .Field("Horizontal", &ScrollView::Horizontal)
        .Field("Thumb", &ScrollView::Thumb)
        .State("Position", &ScrollView::Position)
        .Action("SetPosition", &ScrollView::SetPosition);
}

void ScrollView::Reveal(const SceneObject& widget) {
    Widgets::LayOut();
    for (Ref<SceneObject> above = widget.Parent(); above; above = above->Parent()) {
        const Ref<ScrollView> view = above->Get<ScrollView>();
        if (!view || !widget.IsWithin(view->Content->Object())) continue;
        const int axis = view->ScrollAxis();
        const WidgetArea viewport = view->Viewport();
        const Box2 bounds = Widgets::AreaOf(widget).Bounds();
        const float before = std::max(0.0f, -viewport.ToLocal(bounds.Min)[axis]);
        const float beyond = std::max(0.0f, viewport.ToLocal(bounds.Max)[axis] - viewport.Size[axis]);
        view->speed = 0;
        view->MoveBy(before - beyond);
        Widgets::LayOut();
    }
}

WidgetArea ScrollView::Viewport() const {
    return Widgets::AreaOf(*Content->Object().Parent());
}

float ScrollView::Overflow() const {
    return std::max(0.0f, (Content->Area().Size - Viewport().Size)[ScrollAxis()]);
}

void ScrollView::MoveBy(float distance) {
    const float overflow = Overflow();
    const float highest = Content->PivotOrDefault()[ScrollAxis()] * overflow;
    float& offset = Content->Offset[ScrollAxis()];
    offset = Clamp(offset + distance, highest - overflow, highest);
}

float ScrollView::Position() const {
    const float overflow = Overflow();
    if (overflow <= 0) return 0;
    const float fromLowEnd =
        Clamp01(Content->PivotOrDefault()[ScrollAxis()] - Content->Offset[ScrollAxis()] / overflow);
    return Horizontal ? fromLowEnd : 1 - fromLowEnd;
}

void ScrollView::SetPosition(float fraction) {
    const float fromLowEnd = Clamp01(Horizontal ? fraction : 1 - fraction);
    Content->Offset[ScrollAxis()] = (Content->PivotOrDefault()[ScrollAxis()] - fromLowEnd) * Overflow();
    speed = 0;
}

void ScrollView::OnPointerDown(const Pointer& pointer) {
    Control::OnPointerDown(pointer);
    speed = 0;
}

void ScrollView::OnBeginDrag(const Pointer& pointer) {
    dragging = true;
    draggingThumb = Thumb && Thumb->Area().Bounds().Grown(ThumbGrabPixels).Contains(pointer.PressPosition);
    speed = dragged = 0;
}

void ScrollView::OnDrag(const Pointer& pointer) {
    const int axis = ScrollAxis();
    const WidgetArea viewport = Viewport();
    const float distance =
        (viewport.ToLocal(pointer.Position) - viewport.ToLocal(pointer.Position - pointer.Delta))[axis];
    if (draggingThumb)
        return MoveBy(-distance * Overflow() / std::max(1.0f, (viewport.Size - Thumb->Area().Size)[axis]));
    MoveBy(distance);
    dragged += distance;
}

bool ScrollView::OnWheel(float notches) {
    speed = 0;
    MoveBy(notches * (Horizontal ? WheelStep : -WheelStep));
    return Overflow() > 0;
}

/// Learns the finger's speed during a drag, and coasts on after it.
void ScrollView::Glide() {
    const float seconds = Time::RealDelta();
    if (seconds <= 0) return;
    if (dragging) {
        speed = Lerp(speed, std::exchange(dragged, 0) / seconds, SpeedResponse * seconds);
        return;
    }
    speed = std::abs(speed) < RestingSpeed ? 0 : speed * std::exp(-GlideFriction * seconds);
    MoveBy(speed * seconds);
}

void ScrollView::ShowThumb() {
    const int axis = ScrollAxis();
    const float overflow = Overflow();
    const bool needed = overflow >= 1;
    if (needed) {
        const float length = std::max(ShortestThumb, 1 - overflow / Content->Area().Size[axis]);
        Thumb->Anchor.Min[axis] = (Horizontal ? Position() : 1 - Position()) * (1 - length);
        Thumb->Anchor.Max[axis] = Thumb->Anchor.Min[axis] + length;
    }
    Thumb->Object().Parent()->SetActive(needed);
}

void ScrollView::Refresh() {
    Glide();
    if (Thumb) ShowThumb();
}

} // namespace engine
