#pragma once

#include "game/framework/Virtual.h"

namespace game {

/// Applies the preference "ShaderLOD", unless it is unset.
class CpuChecker : public Component {
    void OnCreate() override;
};

/// Compiles the shaders ahead of their first use.
class ShaderWarmuper : public Component {
    void OnCreate() override;
};

/// A scene's level of detail on one platform.
struct SceneColorCorrectionPlatformContainer {
    static void Describe(TypeInfo<SceneColorCorrectionPlatformContainer>& type);

    GamePlatform Platform = GamePlatform::PC;
    float SceneLOD = 2;
    bool OverrideLod = false;
};

/// Sets the lights and the level of detail for one scene. A later scene that does not override it gets the old one
/// back.
class SceneColorCorrection : public Component {
public:
    static void Describe(TypeInfo<SceneColorCorrection>& type);

    /// The last serves for a platform that has none.
    std::vector<SceneColorCorrectionPlatformContainer> Containers{1};

private:
    void OnCreate() override;

    static inline std::optional<float> LastSavedLod;
};

} // namespace game
