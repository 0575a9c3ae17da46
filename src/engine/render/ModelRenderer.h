#pragma once

#include "engine/render/Model.h"
#include "engine/scene/Component.h"

namespace engine {

class Batcher;

/// With `Only`, a model is invisible but for its shadow.
enum class ShadowCasting { On, Off, Only };

/// A model and everything that decides how it looks.
struct Appearance {
    bool operator==(const Appearance&) const = default;

    /// What is worn at that index of the model's materials.
    const Asset<Material>& MaterialAt(std::size_t index = 0) const;

    Asset<engine::Model> Model;
    /// Worn in place of the model's own materials, in their order. A missing or null one changes nothing.
    std::vector<Asset<Material>> Materials;
    /// Replaces colour slots of the model. Slots that it lacks are ignored.
    Named<Color> Colors;
    /// Multiplies every colour.
    Color Tint;
    ShadowCasting Shadows = ShadowCasting::On;
};

/// Shows a model. Any field can be changed at any time; whatever stays still is batched by itself.
class ModelRenderer : public Component, public Appearance {
public:
    static void Describe(TypeInfo<ModelRenderer>& type);

    std::size_t MaterialCount() const { return Model ? Model->Materials.size() : 0; }
    void SetMaterial(std::size_t index, Asset<Material> material);
    /// Swaps the material for a copy of this renderer's own, once, and returns that to be changed.
    Material& OwnMaterial(std::size_t index = 0);

    void SetColor(std::string_view slot, Color color);

    Bounds WorldBounds() const;
    /// Running, and hidden neither by a detail group nor by casting shadows only.
    bool IsShown() const { return IsRunning() && !hiddenByDetail && Shadows != ShadowCasting::Only; }

    /// Hands the renderer what to draw in this frame.
    virtual void Submit(Batcher& batcher);

private:
    friend class LodGroup;

    void OnEnable() override;
    void OnDisable() override;

    std::vector<std::shared_ptr<Material>> ownMaterials;
    bool hiddenByDetail = false;
};

} // namespace engine
