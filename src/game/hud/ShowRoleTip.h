#pragma once

#include "game/Game.h"

namespace engine {
class Text;
}

namespace game {

/// The local player's role and its goal, from the end of the preparation on.
class ShowRoleTip : public Component {
public:
    static void Describe(TypeInfo<ShowRoleTip>& type);

    Ref<SceneObject> All;
    Ref<Text> Name, Tip;

private:
    void OnUpdate() override;
};

} // namespace game
