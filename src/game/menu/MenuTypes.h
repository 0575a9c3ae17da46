#pragma once

// What the headers of menus and settings name without needing its definition.

#include "game/Game.h"

namespace engine {
class AudioSource;
class Dropdown;
class Graphic;
class Grid;
class Image;
class InputField;
class Rect;
class Slider;
class Text;
class Toggle;
class WidgetGroup;
struct Picture;
class Sound;
} // namespace engine

namespace game {
class MenuSwitcher;
class UI_ButtonSound;
class UI_SelectBase;
} // namespace game
