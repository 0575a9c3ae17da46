#include "game/menu/MenuBaseScript.h"

#include "engine/input/Input.h"

namespace game {

REGISTER_COMPONENT(MenuBaseScript, Component);

bool BackPressed() {
    return Input::WasPressed(KeyCode::Escape);
}

} // namespace game
