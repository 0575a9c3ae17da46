/*
 * Describes the fields of a material, settles its blending after loading, and lets copies keep the
 * name of the content they came from.
 */
#include "engine/render/Material.h"

namespace engine {

REGISTER_ASSET(Material);

void Material::Describe(TypeInfo<Material>& type) {
    type.Field("Color", &Material::Color)
        .Field("Texture", &Material::Texture)
        .Field("Blend", &Material::Blend)
        .Field("Glow", &Material::Glow)
        .Field("Gloss", &Material::Gloss)
        .Field("TwoSided", &Material::TwoSided)
        .Field("Fog", &Material::Fog)
        .Field("Scroll", &Material::Scroll)
        .Field("TextureOffset", &Material::TextureOffset)
        .Field("TextureScale", &Material::TextureScale);
}

void Material::Finish() {
    // `Additive` is left alone, as it blends already.
    if (Blend == Blending::Opaque && Color.A < 1) Blend = Blending::Alpha;
}

const Asset<Material>& Material::Plain() {
    // One shared instance, so parts that fall back to it all wear the same material.
    static const Asset<Material> plain = std::make_shared<Material>();
    return plain;
}

std::string Material::Name() const {
    // A copy is not known to content under its own address, so it answers with the name stored by
    // `Copy`. This also carries the name on to copies of copies.
    const Json name = Content::detail::NameOf(this);
    return name.IsString() ? name.AsString() : copiedName;
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    copy->copiedName = Name();
    return copy;
}

} // namespace engine
