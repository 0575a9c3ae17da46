/*
 * Registers the common base of the page scripts and answers the Escape check.
 */
#include "game/menu/MenuBaseScript.h"

#include "engine/input/Input.h"
#include "engine/ui/controls/Dialog.h"

namespace game {

REGISTER_COMPONENT(MenuBaseScript, Component);

bool BackPressed() {
    return Input::WasPressed(KeyCode::Escape) && !Dialog::HoldsEscape();
}

} // namespace game
