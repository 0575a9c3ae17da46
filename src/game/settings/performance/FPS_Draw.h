#pragma once

#include "game/menu/MenuTypes.h"

namespace game {

/// Measures the frame rate for the whole run, and shows it when the player asks for that.
class FPS_Draw : public Component {
public:
    static void Describe(TypeInfo<FPS_Draw>& type);
    static inline Ref<FPS_Draw> instance;

    /// Smoothed; very high until some frames have been measured.
    static int Framerate();

    Ref<Text> text;
    Ref<SceneObject> All;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void CheckSettings();

    float deltaTime = 0;
    bool DrawFPS = false;
};

} // namespace game
