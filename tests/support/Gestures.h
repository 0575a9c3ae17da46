/*
 * Turns widget paths, points, keys and text into input events and posts them in order. Clicks aim
 * at the centre of the widget's area, looked up afresh for the press and for the release.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Widgets.h"

/// What a player does to widgets, as input posted for the next frame.
namespace support::Gestures {

using namespace engine;
using Kind = InputEvent::Kind;

inline Vec2 CenterOf(std::string_view path) {
    return Widgets::AreaOf(*Scenes::Find(path)).Center();
}

inline void Mouse(Kind kind, Vec2 point) {
    Input::Post({kind, kind == Kind::PointerMove ? KeyCode::None : KeyCode::Mouse0, point});
}

inline void Click(std::string_view path) {
    Mouse(Kind::KeyDown, CenterOf(path));
    Mouse(Kind::KeyUp, CenterOf(path));
}

inline void Finger(Kind kind, int finger, Vec2 point) {
    Input::Post({.What = kind, .Position = point, .Finger = finger});
}

inline void Type(std::string text) {
    Input::Post({.What = Kind::Text, .Text = std::move(text)});
}

// The modifier goes down first and comes up last, so the key's press and release both fall while
// it is held.
inline void Stroke(KeyCode key, KeyCode modifier = KeyCode::None) {
    for (const KeyCode code : {modifier, key}) Input::Post({Kind::KeyDown, code});
    for (const KeyCode code : {key, modifier}) Input::Post({Kind::KeyUp, code});
}

} // namespace support::Gestures
