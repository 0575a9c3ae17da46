#pragma once

#include "game/Game.h"

namespace engine {
class Rect;
class Text;
} // namespace engine

namespace game {

/// Scrolls a rectangle to the left, round and round.
class UI_ContinuousText : public Component {
public:
    static void Describe(TypeInfo<UI_ContinuousText>& type);

    Ref<Rect> rect;
    float ScrollSpeed = 1;

private:
    void OnLateUpdate() override;
};

/// Places a rectangle when it starts.
class UI_SetSize : public Component {
public:
    static void Describe(TypeInfo<UI_SetSize>& type);

    Ref<Rect> SetToThis;
    Vec2 AnchorMin, AnchorMax, AnchorPosition, SizeDelta;

private:
    void OnStart() override;
};

/// Shows the versions of the program and of its content.
class UI_Version : public Component {
public:
    static void Describe(TypeInfo<UI_Version>& type);

    Ref<Text> Version;

private:
    void OnCreate() override;
};

/// A developer's switches: setting one connects, or leaves the room.
class Test : public Component {
public:
    static void Describe(TypeInfo<Test>& type);

    bool Connect = false;
    bool disconnect = false;

private:
    void OnUpdate() override;
};

} // namespace game
