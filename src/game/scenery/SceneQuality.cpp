/*
 * Changes the global graphics settings while a scene's components are being created. Those
 * settings outlast the scene, so SceneColorCorrection keeps the overridden level of detail in a
 * static field that its instances share across scenes.
 */
#include "game/scenery/SceneQuality.h"

#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(CpuChecker, Component);
REGISTER_COMPONENT(ShaderWarmuper, Component);
REGISTER_COMPONENT(SceneColorCorrection, Component);

void CpuChecker::OnCreate() {
    // A stored 0 counts as unset and leaves the current detail alone.
    if (const int detail = Preferences::GetInt("ShaderLOD")) Graphics::Settings().ShaderDetail = detail;
}

void ShaderWarmuper::OnCreate() {
    Graphics::WarmUp();
}

void SceneColorCorrectionPlatformContainer::Describe(TypeInfo<SceneColorCorrectionPlatformContainer>& type) {
    type.Field("Platform", &SceneColorCorrectionPlatformContainer::Platform)
        .Field("SceneLOD", &SceneColorCorrectionPlatformContainer::SceneLOD)
        .Field("OverrideLod", &SceneColorCorrectionPlatformContainer::OverrideLod);
}

void SceneColorCorrection::Describe(TypeInfo<SceneColorCorrection>& type) {
    type.Field("Containers", &SceneColorCorrection::Containers);
}

void SceneColorCorrection::OnCreate() {
    GraphicsSettings& settings = Graphics::Settings();
    settings.PixelLights = 1;
    if (Containers.empty()) return;
    const auto own = std::ranges::find(Containers, Virtual::Platform, &SceneColorCorrectionPlatformContainer::Platform);
    const SceneColorCorrectionPlatformContainer& chosen = own == Containers.end() ? Containers.back() : *own;
    if (chosen.OverrideLod) {
        // Only the first override in a row saves: if the bias was 1 and two scenes set 2 and then
        // 3, the saved value remains 1.
        if (!LastSavedLod) LastSavedLod = settings.LodBias;
        settings.LodBias = chosen.SceneLOD;
    } else if (LastSavedLod) {
        // Emptying the saved value lets the next override record the bias in force at that time.
        settings.LodBias = *std::exchange(LastSavedLod, {});
    }
}

} // namespace game
