/*
 * Slides `Content` along y within its parent, which acts as the viewport. Drags, the wheel,
 * coasting and `Reveal` all go through `MoveBy`, which keeps the offset within the overflow, while
 * `SetPosition` computes an offset in the same range. `Refresh` first coasts and then places the
 * thumb, so the thumb shows the offset just reached.
 */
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
        .Field("Thumb", &ScrollView::Thumb)
        .State("Position", &ScrollView::Position)
        .Action("SetPosition", &ScrollView::SetPosition);
}

void ScrollView::Reveal(const SceneObject& widget) {
    Widgets::LayOut();
    for (Ref<SceneObject> above = widget.Parent(); above; above = above->Parent()) {
        const Ref<ScrollView> view = above->Get<ScrollView>();
        if (!view || !widget.IsWithin(view->Content->Object())) continue;
        const WidgetArea viewport = view->Viewport();
        const Box2 bounds = Widgets::AreaOf(widget).Bounds();
        // Measures how far the widget sticks out past the low and the high edge. In a viewport 300
        // high, a widget from -40 to 20 gives 40 and 0, so the content moves up by 40.
        const float before = std::max(0.0f, -viewport.ToLocal(bounds.Min).y);
        const float beyond = std::max(0.0f, viewport.ToLocal(bounds.Max).y - viewport.Size.y);
        view->speed = 0;
        view->MoveBy(before - beyond);
        // An outer view must measure the widget where this move has put it.
        Widgets::LayOut();
    }
}

WidgetArea ScrollView::Viewport() const {
    return Widgets::AreaOf(*Content->Object().Parent());
}

float ScrollView::Overflow() const {
    return std::max(0.0f, (Content->Area().Size - Viewport().Size).y);
}

void ScrollView::MoveBy(float distance) {
    const float overflow = Overflow();
    // The pivot decides which end an offset of zero shows. With an overflow of 200, a pivot of 1
    // allows 0 to 200, and a pivot of 0 allows -200 to 0.
    const float highest = Content->PivotOrDefault().y * overflow;
    float& offset = Content->Offset.y;
    offset = Clamp(offset + distance, highest - overflow, highest);
}

float ScrollView::Position() const {
    const float overflow = Overflow();
    if (overflow <= 0) return 0;
    // With a pivot of 1, an overflow of 200 and an offset of 50 this is 0.75, so the position is
    // 0.25.
    const float fromLowEnd = Clamp01(Content->PivotOrDefault().y - Content->Offset.y / overflow);
    return 1 - fromLowEnd;
}

void ScrollView::SetPosition(float fraction) {
    const float fromLowEnd = Clamp01(1 - fraction);
    Content->Offset.y = (Content->PivotOrDefault().y - fromLowEnd) * Overflow();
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
    const WidgetArea viewport = Viewport();
    // Both ends of the movement are converted, which gives the distance in the viewport's units
    // instead of the pointer's.
    const float distance = (viewport.ToLocal(pointer.Position) - viewport.ToLocal(pointer.Position - pointer.Delta)).y;
    // The content moves against the thumb, scaled by overflow over the thumb's travel: with 600
    // and 200, pulling the thumb down 10 moves the content up 30. `dragged` stays zero here, so a
    // thumb does not coast.
    if (draggingThumb) return MoveBy(-distance * Overflow() / std::max(1.0f, (viewport.Size - Thumb->Area().Size).y));
    MoveBy(distance);
    dragged += distance;
}

bool ScrollView::OnWheel(float notches) {
    speed = 0;
    MoveBy(-notches * WheelStep);
    return Overflow() > 0;
}

/// Learns the finger's speed during a drag, and coasts on after it.
void ScrollView::Glide() {
    const float seconds = Time::RealDelta();
    if (seconds <= 0) return;
    if (dragging) {
        // Takes the distance gathered since the last frame and blends it in. A finger that rests
        // before lifting adds zeros, which wear the speed down.
        speed = Lerp(speed, std::exchange(dragged, 0) / seconds, SpeedResponse * seconds);
        return;
    }
    // The exponential makes the slowing depend on the time passed, not on the number of frames.
    speed = std::abs(speed) < RestingSpeed ? 0 : speed * std::exp(-GlideFriction * seconds);
    MoveBy(speed * seconds);
}

void ScrollView::ShowThumb() {
    const float overflow = Overflow();
    const bool needed = overflow >= 1;
    if (needed) {
        // The thumb's share of the bar is the visible share of the content: 1000 high with 750
        // overflowing gives 0.25. At position 0 it then spans 0.75 to 1 of the bar.
        const float length = std::max(ShortestThumb, 1 - overflow / Content->Area().Size.y);
        Thumb->Anchor.Min.y = (1 - Position()) * (1 - length);
        Thumb->Anchor.Max.y = Thumb->Anchor.Min.y + length;
    }
    Thumb->Object().Parent()->SetActive(needed);
}

void ScrollView::Refresh() {
    Glide();
    if (Thumb) ShowThumb();
}

} // namespace engine
