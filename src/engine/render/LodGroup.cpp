/*
 * Picks one detail level by comparing the group's measured size with the height the camera sees at
 * its distance, and hides the renderers of the others through their `hiddenByDetail` flag.
 */
#include "engine/render/LodGroup.h"

#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/internal/Roster.h"
#include "engine/render/internal/View.h"

namespace engine {

void LodLevel::Describe(TypeInfo<LodLevel>& type) {
    type.Field("ScreenHeight", &LodLevel::ScreenHeight).Field("Renderers", &LodLevel::Renderers);
}

REGISTER_COMPONENT(LodGroup, Component);

void LodGroup::Describe(TypeInfo<LodGroup>& type) {
    type.Field("Levels", &LodGroup::Levels)
        .State("CurrentLevel", &LodGroup::CurrentLevel)
        .Action("RecalculateBounds", &LodGroup::RecalculateBounds);
}

void LodGroup::RecalculateBounds() {
    Bounds bounds;
    // References to renderers that are gone are skipped. With none left the size stays 0, and
    // `Choose` measures again next time.
    for (const LodLevel& level : Levels)
        for (const Ref<ModelRenderer>& renderer : level.Renderers)
            if (renderer) bounds.Add(renderer->WorldBounds());
    const Vec3 extent = bounds.Size();
    size = std::max(extent.x, std::max(extent.y, extent.z));
    // Kept in local space, so the centre follows the group as it moves without a new measurement.
    localCenter = GetTransform().PointToLocal(bounds.Center());
}

void LodGroup::Choose(const Camera& camera) {
    if (size == 0) RecalculateBounds();
    const View view = View::Of(camera);
    const float seenHeight =
        2 * view.Spread().y * glm::distance(view.Position, GetTransform().PointToWorld(localCenter));
    // Levels must run from the largest `ScreenHeight` down, as the first match wins. With size 1,
    // bias 1 and a threshold of 0.02, a seen height of 40 passes (1 >= 0.8) and one of 60 does not
    // (1 < 1.2).
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (size * Graphics::Settings().LodBias >= Levels[i].ScreenHeight * seenHeight)
            return Show(static_cast<int>(i));
    Show(-1);
}

void LodGroup::Show(int level) {
    current = level;
    const auto hide = [](const LodLevel& which, bool hidden) {
        for (const Ref<ModelRenderer>& renderer : which.Renderers)
            if (renderer) renderer->hiddenByDetail = hidden;
    };
    // In two steps, because a renderer may belong to several levels.
    for (const LodLevel& each : Levels) hide(each, true);
    if (level >= 0 && !Levels.empty()) hide(Levels[static_cast<std::size_t>(level)], false);
}

void LodGroup::OnEnable() {
    Roster<LodGroup>().push_back(this);
}

void LodGroup::OnDisable() {
    std::erase(Roster<LodGroup>(), this);
    // Nothing chooses a level once the group has left the roster, so the first one is left
    // showing.
    Show(0);
}

} // namespace engine
