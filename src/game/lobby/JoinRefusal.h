#pragma once

#include "game/Game.h"

namespace game {

/// Tells the player in the lobby why the server let him into no room: every seat or room is taken, or the room is full.
class JoinRefusal : public Component {
public:
    static void Describe(TypeInfo<JoinRefusal>& type);

    void Close();

    Ref<SceneObject> ServerFull, RoomFull;

private:
    void OnCreate() override;
    void Show(const Ref<SceneObject>& notice, std::string_view why);
};

/// Opens a dialog of the lobby and logs what its title tells the player, in the player's language.
void Tell(const Ref<SceneObject>& dialog, std::string_view why);

} // namespace game
