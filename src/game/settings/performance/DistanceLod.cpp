/*
 * Lowers rendering cost by distance and by size on screen. LightLod compares the main camera's
 * distance with a limit ten times a second and switches its light to match. LodGenerator runs
 * once, through the task queue, and gathers models that no detail group holds into a new group.
 * LodRecalculate follows a transform and refreshes a group's bounds after a noticeable move.
 */
#include "game/settings/performance/DistanceLod.h"

#include "engine/render/Camera.h"
#include "engine/render/ModelRenderer.h"
#include "game/framework/TaskOnFrame.h"

namespace game {

namespace {

constexpr float LightCheckSeconds = 0.1f;
constexpr float NoticeableMove = 0.1f;

} // namespace

REGISTER_COMPONENT(LightLod, Component);

void LightLod::Describe(TypeInfo<LightLod>& type) {
    type.Field("myLight", &LightLod::myLight)
        .Field("ShadowEnableDistance", &LightLod::ShadowEnableDistance)
        .Field("EnabledShadowsOnMobile", &LightLod::EnabledShadowsOnMobile)
        .Field("ParticleObject", &LightLod::ParticleObject)
        .Field("EnableParticleOnMobile", &LightLod::EnableParticleOnMobile)
        .Action("Check", &LightLod::Check);
}

void LightLod::OnCreate() {
    if (ParticleObject) ParticleObject->SetActive(EnableParticleOnMobile);
    if (Virtual::Platform != GamePlatform::PC && !EnabledShadowsOnMobile) myLight->Shadows = false;
    // Read after the mobile rule above, so Check, which combines this value with the distance,
    // cannot bring back shadows that the rule turned off.
    DefaultShadowSetting = myLight->Shadows;
    // Taken once: Check measures from where the light stood at creation.
    myPosition = GetTransform().Position();
    InvokeEvery("Check", 0, LightCheckSeconds);
}

void LightLod::Check() {
    const Ref<Camera> camera = Camera::Main();
    const bool near = camera && glm::distance(camera->GetTransform().Position(), myPosition) < ShadowEnableDistance;
    myLight->Shadows = near && DefaultShadowSetting;
    // Without a main camera the light stays on or off as it was; only its shadows go.
    if (camera) myLight->SetEnabled(near);
}

void LodContainer::Describe(TypeInfo<LodContainer>& type) {
    type.Field("Platform", &LodContainer::Platform).Field("ScreenRelativeHeight", &LodContainer::ScreenRelativeHeight);
}

REGISTER_COMPONENT(LodGenerator, Component);

void LodGenerator::Describe(TypeInfo<LodGenerator>& type) {
    type.Field("Containers", &LodGenerator::Containers);
}

void LodGenerator::OnStart() {
    // The queue may run the task after this component is gone, so it holds a reference and tests
    // it first.
    TaskOnFrame::instance->AddTask([self = Ref<LodGenerator>(*this)] {
        if (self) self->Generate();
    });
}

void LodGenerator::Generate() {
    // Asked for before the loop, so that the component also goes when no container fits the
    // platform. The first container that fits ends the search.
    DestroyComponent();
    for (const LodContainer& container : Containers) {
        if (container.Platform != Virtual::Platform) continue;
        LodLevel level{container.ScreenRelativeHeight, UngroupedRenderers()};
        const Ref<LodGroup> group = Object().Add<LodGroup>();
        group->Levels = {std::move(level)};
        group->RecalculateBounds();
        return;
    }
}

std::vector<Ref<ModelRenderer>> LodGenerator::UngroupedRenderers() const {
    std::vector<Ref<ModelRenderer>> renderers = Object().GetAllInChildren<ModelRenderer>();
    // Models already listed in a level of an existing group are taken out, so that no two groups
    // control the same one.
    for (const Ref<LodGroup>& group : Object().GetAllInChildren<LodGroup>())
        for (const LodLevel& level : group->Levels)
            for (const Ref<ModelRenderer>& taken : level.Renderers) std::erase(renderers, taken);
    // With nested generators, a model belongs to the one found by looking up from the model
    // itself. The outer generator leaves it alone.
    std::erase_if(renderers, [this](const Ref<ModelRenderer>& renderer) {
        return &*renderer->GetInParent<LodGenerator>() != this;
    });
    return renderers;
}

REGISTER_COMPONENT(LodRecalculate, Component);

void LodRecalculate::Describe(TypeInfo<LodRecalculate>& type) {
    type.Field("Lod", &LodRecalculate::Lod).Field("tr", &LodRecalculate::tr).Action("Check", &LodRecalculate::Check);
}

void LodRecalculate::Check() {
    // The distance runs from the last refresh, not from the last check, so slow drift adds up: at
    // 0.04 per check, the third check sees 0.12 and refreshes.
    if (glm::distance(tr->Position(), lastPoint) <= NoticeableMove) return;
    Lod->RecalculateBounds();
    lastPoint = tr->Position();
}

} // namespace game
