#pragma once

#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "game/framework/Virtual.h"

namespace game {

/// Turns a light off while the camera is far from it.
class LightLod : public Component {
public:
    static void Describe(TypeInfo<LightLod>& type);

    Ref<Light> myLight;
    float ShadowEnableDistance = 70;
    bool EnabledShadowsOnMobile = false;
    /// Optional.
    Ref<SceneObject> ParticleObject;
    bool EnableParticleOnMobile = false;

private:
    void OnCreate() override;
    void Check();

    Vec3 myPosition{0};
    bool DefaultShadowSetting = false;
};

/// How small a group may look on one platform before it is left out.
struct LodContainer {
    static void Describe(TypeInfo<LodContainer>& type);

    GamePlatform Platform = GamePlatform::Android;
    float ScreenRelativeHeight = 0.02f;
};

/// Makes one detail group of the models below it that have none, and removes itself.
class LodGenerator : public Component {
public:
    static void Describe(TypeInfo<LodGenerator>& type);

    std::vector<LodContainer> Containers;

private:
    void OnStart() override;
    void Generate();
    std::vector<Ref<ModelRenderer>> UngroupedRenderers() const;
};

/// Keeps the bounds of a moving detail group up to date.
class LodRecalculate : public Component {
public:
    static void Describe(TypeInfo<LodRecalculate>& type);

    Ref<LodGroup> Lod;
    Ref<Transform> tr;

private:
    void OnCreate() override { InvokeEvery("Check", 1, 1); }
    void Check();

    Vec3 lastPoint{0};
};

} // namespace game
