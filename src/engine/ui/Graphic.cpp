/*
 * Registers the common base of drawable components and the fields that they share.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/TypeInfo.h"

namespace engine {

REGISTER_COMPONENT(Graphic, Component);

void Graphic::Describe(TypeInfo<Graphic>& type) {
    type.Field("Color", &Graphic::Color).Field("BlocksPointer", &Graphic::BlocksPointer);
}

} // namespace engine
