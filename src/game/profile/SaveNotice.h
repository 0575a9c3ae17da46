#pragma once

#include "game/Game.h"

namespace engine {
class Text;
}

namespace game {

/// Tells the player, once, in plain words, when their stored profile could not be read or written: what happened,
/// where the last good copy is kept, and what they can do.
class SaveNotice : public Component {
public:
    static void Describe(TypeInfo<SaveNotice>& type);

    /// The player has read it.
    void Close();

    Ref<SceneObject> Dialog;
    Ref<Text> Title, Message;

private:
    void OnUpdate() override;
};

} // namespace game
