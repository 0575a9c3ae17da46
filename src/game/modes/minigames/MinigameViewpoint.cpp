/*
 * On activation, copies this object's position and rotation to each object tagged
 * CameraDefaultPoint, so the map needs no link between them.
 */
#include "game/modes/minigames/MinigameViewpoint.h"

#include "engine/scene/Scenes.h"

namespace game {

REGISTER_COMPONENT(MinigameViewpoint, MinigamesBaseScript);

void MinigameViewpoint::Activate() {
    for (const Ref<SceneObject>& start : Scenes::FindTagged("CameraDefaultPoint")) {
        start->GetTransform().SetPosition(GetTransform().Position());
        start->GetTransform().SetRotation(GetTransform().Rotation());
    }
}

} // namespace game
