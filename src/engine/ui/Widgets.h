#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Pointer.h"

namespace engine {

class Control;

/// Where a click on a widget would land.
struct WidgetAim {
    /// In screen pixels.
    Vec2 Point;
    /// What would take it; empty for nothing.
    Ref<SceneObject> Hit;
    /// False when the widget is hidden, locked, off the screen or covered by another.
    bool Reaches = false;
};

/// A text that can be seen.
struct VisibleText {
    std::string Path;
    std::string Words;
    /// Cut short, sticking out of its rectangle, or partly off the screen.
    bool Overflows = false;
};

/// Questions about all widgets. They work without a window too.
namespace Widgets {

/// Where an object's rectangle is; of no size when it is on no active canvas. Objects that have just been made or
/// switched are laid out first; other changes show after the frame's late hooks, or after `LayOut`.
WidgetArea AreaOf(const SceneObject& object);
void LayOut();

/// The frontmost object that takes the pointer at that screen point.
Ref<SceneObject> HitAt(Vec2 point);

/// The control that gets the keys, if any.
Ref<Control> Focused();
void SetFocus(Ref<Control> control);

/// Raised when the player clicks a button, toggle or drop-down, before the control's own event.
Event<Ref<Control>>& ControlClicked();

/// Scrolls a widget into view and aims at its centre.
WidgetAim AimAt(const SceneObject& widget);
std::vector<VisibleText> VisibleTexts();

} // namespace Widgets
} // namespace engine
