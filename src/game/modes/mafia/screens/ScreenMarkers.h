#pragma once

#include "game/Game.h"

namespace engine {
class Rect;
class Text;
} // namespace engine

namespace game {

class PersonController;

/// One label that follows a point of the world.
struct RadarUIReady {
    Ref<Text> txt;
    Ref<SceneObject> All;
    Ref<engine::Rect> Rect;
};

/// Labels points of the world on the owner's screen, through walls. It belongs on the character's `Hud`.
class ScreenMarkers : public Component {
public:
    static void Describe(TypeInfo<ScreenMarkers>& type);

    /// The template of a label, anchored at the bottom left, and where the labels go.
    Ref<SceneObject> ReadyRadar;
    Ref<SceneObject> Parent;
    Ref<PersonController> Person;

protected:
    struct Mark {
        Vec3 Position;
        /// Without one, the label keeps the colour of its template.
        std::optional<Color> Team = {};
        /// Seconds left.
        float Time = 0;
    };

    /// Fills in a label's text, in each frame.
    virtual void Write(Text& /*label*/, const Mark& /*mark*/) const {}

    std::vector<Mark> LastPositions;

private:
    void OnLateUpdate() override;
    void AddLabel();

    std::vector<RadarUIReady> Radars;
};

/// The distance to where each other player was at the last sweep.
class UIRadar : public ScreenMarkers {
public:
    static void Describe(TypeInfo<UIRadar>& type);

    Ref<Transform> myPlayer;

private:
    void OnStart() override;
    void DoUpdate();
    void Write(Text& label, const Mark& mark) const override;
};

/// Where the planted bombs are, and the time that each has left.
class UI_BombOnMap : public ScreenMarkers {
public:
    static void Describe(TypeInfo<UI_BombOnMap>& type);

private:
    void OnStart() override { InvokeEvery("DoUpdate", 0, 1); }
    void DoUpdate();
    void Write(Text& label, const Mark& mark) const override;
};

/// Where the DNA scanner last found its player.
class UI_DNA_Radar : public ScreenMarkers {
public:
    void DoUpdate(Vec3 point) { LastPositions.assign(1, {point}); }
};

} // namespace game
