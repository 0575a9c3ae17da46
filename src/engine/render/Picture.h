#pragma once

#include "engine/render/Model.h"

namespace engine {

/// What an image widget shows: a texture, an icon of a model or prefab, a view of a scene, or a decoded file.
struct Picture {
    static constexpr std::string_view Folder = "pictures";
    static void Describe(TypeInfo<Picture>& type);
    void Finish() const;

    /// From PNG or JPEG data. Null for anything else, and for more than `maxPixels`.
    static Asset<Picture> Decode(ByteView bytes, int maxPixels = 2048 * 2048);

    /// The pixels with premultiplied alpha. Models, prefabs and scenes need a window, and stay clear without one.
    Bitmap Paint() const;

    /// Made on first use, also in the middle of drawing: GL state is left as it was. Its alpha is premultiplied, and
    /// (0, 0) is the bottom left corner. A picture that fails is logged and stays clear. Needs a window.
    const gl::Texture& Uploaded() const;

    /// In pixels.
    Vec2 Size{256};

    // The source: exactly one of these.
    Asset<engine::Texture> Texture;
    Asset<engine::Model> Model;
    std::string Prefab;
    std::string Scene;

    /// Replaces colour slots of every model shown.
    Named<Color> Colors;
    /// Replaces the materials of every model shown, in order.
    std::vector<Asset<Material>> Materials;

    /// Where the viewer stands, under the source's own sky and light. Without it the subject is framed automatically
    /// on a transparent ground.
    std::optional<Vec3> From;
    Vec3 LookAt;
    float FieldOfView = 55;
    /// The viewer's rotation when framing automatically; by default the subject's front is seen from a little aside.
    Quat Angle = FromEuler({15, 210, 0});
    /// Above 1 the automatic frame is tighter.
    float Zoom = 1;
    /// A radius in pixels.
    int Blur = 0;

private:
    Bitmap decoded;
    mutable std::shared_ptr<gl::Texture> uploaded;
};

} // namespace engine
