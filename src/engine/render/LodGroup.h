#pragma once

#include "engine/render/ModelRenderer.h"

namespace engine {

class Camera;

struct LodLevel {
    static void Describe(TypeInfo<LodLevel>& type);

    /// The level is shown down to this fraction of the screen's height.
    float ScreenHeight = 0.02f;
    std::vector<Ref<ModelRenderer>> Renderers;
};

/// Shows the first of its levels for which the group looks large enough from the main camera; none below the last.
class LodGroup : public Component {
public:
    static void Describe(TypeInfo<LodGroup>& type);

    /// Measures the renderers again, after they have changed or moved within the group.
    void RecalculateBounds();
    /// -1 while nothing is shown.
    int CurrentLevel() const { return current; }

    /// Called by the renderer once a frame.
    void Choose(const Camera& camera);

    std::vector<LodLevel> Levels;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Show(int level);

    Vec3 localCenter;
    /// 0 until it is measured.
    float size = 0;
    int current = 0;
};

} // namespace engine
