/*
 * Registers the drag area and describes its two events, which the inline handlers in the header
 * raise.
 */
#include "engine/ui/controls/PointerArea.h"

#include "engine/scene/TypeInfo.h"

namespace engine {

REGISTER_COMPONENT(PointerArea, Component);

void PointerArea::Describe(TypeInfo<PointerArea>& type) {
    type.Field("DragEnded", &PointerArea::DragEnded).Field("Dragged", &PointerArea::Dragged);
}

} // namespace engine
