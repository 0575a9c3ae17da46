/*
 * Registers components that have no behaviour, so that content can refer to them by name; two also
 * expose an asset reference as a field.
 */
#include "game/scenery/Markers.h"

namespace game {

REGISTER_COMPONENT(ActiveGuy, Component);
REGISTER_COMPONENT(ImageTest, Component);
REGISTER_COMPONENT(ScreenRecordingController, Component);
REGISTER_COMPONENT(GameRules, Component);
REGISTER_COMPONENT(StartInfoSyncer, Component);
REGISTER_COMPONENT(TerrainTexturer, Component);
REGISTER_COMPONENT(CubicCollider, Component);

void TerrainTexturer::Describe(TypeInfo<TerrainTexturer>& type) {
    type.Field("TerrainMat", &TerrainTexturer::TerrainMat);
}

void CubicCollider::Describe(TypeInfo<CubicCollider>& type) {
    type.Field("Mesh", &CubicCollider::Mesh);
}

} // namespace game
