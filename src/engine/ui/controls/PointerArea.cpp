#include "engine/ui/controls/PointerArea.h"

#include "engine/scene/TypeInfo.h"

namespace engine {

REGISTER_COMPONENT(PointerArea, Component);

void PointerArea::Describe(TypeInfo<PointerArea>& type) {
    type.Field("Entered", &PointerArea::Entered)
        .Field("Exited", &PointerArea::Exited)
        .Field("Pressed", &PointerArea::Pressed)
        .Field("Released", &PointerArea::Released)
        .Field("DragBegan", &PointerArea::DragBegan)
        .Field("DragEnded", &PointerArea::DragEnded)
        .Field("Dragged", &PointerArea::Dragged);
}

bool PointerArea::TakesDrags() const {
    const auto isHeard = [](const ActionEvent<Vec2>& event) { return !event.IsEmpty() || !event.Actions.IsEmpty(); };
    return isHeard(DragBegan) || isHeard(Dragged) || isHeard(DragEnded);
}

} // namespace engine
