#pragma once

#include "engine/ui/Geometry.h"
#include "engine/ui/controls/Control.h"

namespace engine {

class Rect;

/// Slides its content up and down in the content's parent, by dragging, the wheel or a scroll bar. The position is the
/// content's `Offset`, so zero is wherever the content is anchored: "bottom-edge" makes a list that shows its end.
class ScrollView final : public Control {
public:
    static void Describe(TypeInfo<ScrollView>& type);

    /// Scrolls every view above a widget just enough to show it.
    static void Reveal(const SceneObject& widget);

    ScrollView() { Highlights = false; }

    /// From 0 at the top to 1 at the bottom.
    float Position() const;
    void SetPosition(float fraction);

    void OnPointerDown(const Pointer& pointer) override;
    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnEndDrag(const Pointer&) override { dragging = false; }
    bool OnWheel(float notches) override;
    void Refresh() override;

    Ref<Rect> Content;
    /// Travels the length of its parent, which is hidden while everything fits.
    Ref<Rect> Thumb;

private:
    WidgetArea Viewport() const;
    float Overflow() const;
    void MoveBy(float distance);
    void Glide();
    void ShowThumb();

    bool dragging = false;
    bool draggingThumb = false;
    float dragged = 0;
    float speed = 0;
};

} // namespace engine
