/*
 * Connects a model in the scene to the batcher: it resolves which materials are worn, lets callers
 * override them and the colours, and submits the object with its current matrix and layer unless a
 * detail group hides it.
 */
#include "engine/render/ModelRenderer.h"

#include "engine/Engine.h"
#include "engine/render/internal/Batcher.h"
#include "engine/render/internal/Roster.h"

namespace engine {

const Asset<Material>& Appearance::MaterialAt(std::size_t index) const {
    if (index < Materials.size() && Materials[index]) return Materials[index];
    // With one override and a model of two materials, index 0 gives the override, 1 the model's
    // second and 2 the plain one.
    return Model && index < Model->Materials.size() ? Model->Materials[index] : Material::Plain();
}

REGISTER_COMPONENT(ModelRenderer, Component);

void ModelRenderer::Describe(TypeInfo<ModelRenderer>& type) {
    type.Field("Model", &ModelRenderer::Model)
        .Field("Materials", &ModelRenderer::Materials)
        .Field("Colors", &ModelRenderer::Colors)
        .Field("Tint", &ModelRenderer::Tint)
        .Field("Shadows", &ModelRenderer::Shadows)
        .State("IsShown", &ModelRenderer::IsShown)
        .State("Size", [](ModelRenderer& renderer) { return renderer.WorldBounds().Size(); })
        .State("Material", [](ModelRenderer& renderer) { return renderer.MaterialAt()->Name(); });
}

void ModelRenderer::SetMaterial(std::size_t index, Asset<Material> material) {
    // The gap up to `index` is filled with nulls, which leave the model's own materials in place.
    if (Materials.size() <= index) Materials.resize(index + 1);
    Materials[index] = std::move(material);
}

Material& ModelRenderer::OwnMaterial(std::size_t index) {
    if (ownMaterials.size() <= index) ownMaterials.resize(index + 1);
    std::shared_ptr<Material>& own = ownMaterials[index];
    // True on the first call, and again after another material was set at this index. Otherwise
    // the earlier copy is still worn and is returned with its changes.
    if (own != MaterialAt(index)) {
        own = MaterialAt(index)->Copy();
        SetMaterial(index, own);
    }
    return *own;
}

void ModelRenderer::SetColor(std::string_view slot, Color color) {
    // Removing the old entry first keeps each slot in the list once.
    std::erase_if(Colors, [&](const auto& entry) { return entry.first == slot; });
    Colors.emplace_back(slot, color);
}

Bounds ModelRenderer::WorldBounds() const {
    // Without a model the box is empty, and adding it to another changes nothing.
    return Model ? Model->Bounds.Transformed(GetTransform().Matrix()) : Bounds();
}

void ModelRenderer::Submit(Batcher& batcher) {
    if (!hiddenByDetail) batcher.Submit(*this, GetTransform().Matrix(), Object().Layer());
}

void ModelRenderer::OnEnable() {
    Roster<ModelRenderer>().push_back(this);
}

void ModelRenderer::OnDisable() {
    std::erase(Roster<ModelRenderer>(), this);
}

} // namespace engine
