#pragma once

#include "engine/render/internal/Part.h"

namespace engine {

/// Fills a model with geometry.
class ModelBuilder {
public:
    /// What a part inherits from the groups around it.
    struct Style {
        Mat4 Matrix;
        Color Tint;
        std::uint8_t Slot = 0;
        Asset<engine::Material> Material;
        float Glow = 0;
        float Bevel = 0;
        float Shade = 0;
        bool Solid = true;
    };

    explicit ModelBuilder(Model& model) : model(model) {}

    /// Adds the list of parts of a recipe.
    void AddParts(const Json& parts, const Style& style);
    /// Adds another model. `colors` fixes some of its slots, and the rest become slots of this one.
    void AddModel(const Model& other, const Style& style, const Named<Color>& colors = {});
    /// Cuts large sections up, and works out the bounds.
    void Finish();

private:
    void AddCopies(Part part, const Style& style);
    void AddPart(Part part, Style style);
    void TakeColor(Part& part, Style& style);
    void AddPrimitive(Primitive primitive, const Style& style);
    ModelSection& SectionFor(const Asset<Material>& material);
    /// Counted from 1; 0 when there is none of that name.
    std::uint8_t SlotOf(std::string_view name) const;

    Model& model;
};

/// The colour given for a slot; null when there is none.
const Color* FindColor(const Named<Color>& colors, std::string_view slot);

} // namespace engine
