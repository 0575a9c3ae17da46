/*
 * Keeps the state that controls share: focus is looked up in `Widgets`, while the highlight moves
 * a little each frame towards what hovering and pressing ask for.
 */
#include "engine/ui/controls/Control.h"

#include "engine/scene/Time.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

constexpr float HoverHighlight = 0.12f;
constexpr float PressHighlight = -0.18f;
// At this speed hovering takes about 0.05 seconds to light up, and going from hovered to pressed,
// a change of 0.3, takes 0.12.
constexpr float HighlightPerSecond = 2.5f;

} // namespace

REGISTER_COMPONENT(Control, Component);

void Control::Describe(TypeInfo<Control>& type) {
    type.Field("Interactable", &Control::Interactable)
        .Field("Highlights", &Control::Highlights)
        .State("IsHovered", &Control::IsHovered)
        .State("IsPressed", &Control::IsPressed)
        .State("HasFocus", &Control::HasFocus);
}

bool Control::HasFocus() const {
    return Widgets::Focused() == this;
}

void Control::Refresh() {
    // Pressing wins over hovering, as a pressed control is usually hovered too.
    const float wanted = IsPressed() ? PressHighlight : IsHovered() ? HoverHighlight : 0;
    highlight = MoveTowards(highlight, Highlights && Interactable ? wanted : 0, HighlightPerSecond * Time::RealDelta());
}

void Control::AnnounceClick() {
    Widgets::ControlClicked().RaiseGuarded("a widget event", this);
}

} // namespace engine
