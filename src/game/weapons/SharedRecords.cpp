/*
 * Recolours a set of renderers through one material that they share.
 */
#include "game/weapons/SharedRecords.h"

#include "engine/render/ModelRenderer.h"

namespace game {

void RendererComplect::SetColor(Color color) {
    if (!Material) return;
    // Copied once, so later calls recolour the same copy and the original asset keeps its colour.
    if (!sharedMat) sharedMat = Material->Copy();
    sharedMat->Color = color;
    for (const Ref<ModelRenderer>& renderer : Renderers)
        for (std::size_t i = 0; renderer && i < renderer->MaterialCount(); ++i)
            if (renderer->MaterialAt(i)->Name().find(Material->Name()) != std::string::npos)
                renderer->SetMaterial(i, sharedMat);
}

} // namespace game
