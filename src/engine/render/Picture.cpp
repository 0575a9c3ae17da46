/*
 * Makes the image for a picture from whichever source it has, and uploads it on first use.
 * `Finish` checks the recipe, `Paint` produces premultiplied pixels, and `Uploaded` wraps that in
 * `SavedState` and caches the texture, so it can be called in the middle of drawing. Pictures from
 * `Decode` carry their pixels and skip both the recipe and the blur.
 */
#include "engine/render/Picture.h"

#include "engine/Engine.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/Studio.h"

#include <map>

namespace engine {
namespace {

constexpr float MaxSide = 2048;

/// Puts back the GL state that making a picture disturbs.
class SavedState {
public:
    SavedState() {
        for (auto& [name, value] : numbers) glGetIntegerv(name, value.data());
        for (auto& [capability, on] : switches) on = glIsEnabled(capability);
        // Bindings belong to a texture unit, so each unit has to be made active before it is
        // asked. Only the first two are kept; work done under this guard must not rebind others.
        for (int unit = 0; unit < 2; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures[unit]);
        }
        glActiveTexture(GL_TEXTURE0);
    }

    ~SavedState() {
        for (int unit = 0; unit < 2; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, textures[unit]);
        }
        for (const auto& [capability, on] : switches) gl::Enable(capability, on);
        // After the loop above, which changes the active unit itself.
        glActiveTexture(Number(GL_ACTIVE_TEXTURE));
        glBindFramebuffer(GL_FRAMEBUFFER, Number(GL_FRAMEBUFFER_BINDING));
        glViewport(Number(GL_VIEWPORT, 0), Number(GL_VIEWPORT, 1), Number(GL_VIEWPORT, 2), Number(GL_VIEWPORT, 3));
        glUseProgram(Number(GL_CURRENT_PROGRAM));
        glBindVertexArray(Number(GL_VERTEX_ARRAY_BINDING));
        glBindBuffer(GL_ARRAY_BUFFER, Number(GL_ARRAY_BUFFER_BINDING));
        glBlendFunc(Number(GL_BLEND_SRC_RGB), Number(GL_BLEND_DST_RGB));
        glDepthMask(Number(GL_DEPTH_WRITEMASK) != 0);
    }

private:
    // `at` throws for a name that is not in `numbers`, and the destructor calls this, so whatever
    // is restored there must be listed below.
    GLint Number(GLenum name, std::size_t index = 0) const { return numbers.at(name)[index]; }

    // Four values for each name, because `GL_VIEWPORT` writes four; the others use the first.
    std::map<GLenum, std::array<GLint, 4>> numbers{
        {GL_ACTIVE_TEXTURE, {}},  {GL_FRAMEBUFFER_BINDING, {}},  {GL_VIEWPORT, {}},
        {GL_CURRENT_PROGRAM, {}}, {GL_VERTEX_ARRAY_BINDING, {}}, {GL_ARRAY_BUFFER_BINDING, {}},
        {GL_BLEND_SRC_RGB, {}},   {GL_BLEND_DST_RGB, {}},        {GL_DEPTH_WRITEMASK, {}}};
    std::map<GLenum, bool> switches{{GL_BLEND, {}}, {GL_CULL_FACE, {}}, {GL_DEPTH_TEST, {}}, {GL_SCISSOR_TEST, {}}};
    std::array<GLint, 2> textures{};
};

} // namespace

REGISTER_ASSET(Picture);

void Picture::Describe(TypeInfo<Picture>& type) {
    type.Field("Size", &Picture::Size)
        .Field("Texture", &Picture::Texture)
        .Field("Model", &Picture::Model)
        .Field("Prefab", &Picture::Prefab)
        .Field("Scene", &Picture::Scene)
        .Field("Colors", &Picture::Colors)
        .Field("Materials", &Picture::Materials)
        .Field("From", &Picture::From)
        .Field("LookAt", &Picture::LookAt)
        .Field("FieldOfView", &Picture::FieldOfView)
        .Field("Angle", &Picture::Angle)
        .Field("Zoom", &Picture::Zoom)
        .Field("Blur", &Picture::Blur);
}

void Picture::Finish() const {
    // Clamping changes a size that is out of range, so a difference in either direction is an
    // error: 4096 by 100 becomes 2048 by 100 and is refused.
    if (Size != glm::clamp(Size, 1.0f, MaxSide)) throw ContentError("Size: expected 1 to 2048 pixels");
    if (Zoom <= 0) throw ContentError("Zoom: must be above 0");
    // Each source that is set counts as 1. A texture with a scene gives 2 and an empty recipe 0,
    // and both are refused.
    if (!!Texture + !!Model + !Prefab.empty() + !Scene.empty() != 1)
        throw ContentError("expected exactly one of Texture, Model, Prefab and Scene");
    if (!Prefab.empty() && !Content::Has("prefabs", Prefab))
        throw ContentError("Prefab: there is no \"" + Prefab + "\"");
    if (!Scene.empty() && !Scenes::Exists(Scene)) throw ContentError("Scene: there is no \"" + Scene + "\"");
}

Asset<Picture> Picture::Decode(ByteView bytes, int maxPixels) {
    std::optional<Bitmap> bitmap = Bitmap::Decode(bytes, maxPixels);
    if (!bitmap) return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->Size = bitmap->Size();
    picture->decoded = std::move(*bitmap);
    // Done here once, as `Paint` returns these pixels untouched.
    picture->decoded.Premultiply();
    return picture;
}

Bitmap Picture::Paint() const {
    // A width above 0 marks a decoded picture, which has none of the sources below.
    if (decoded.Size().x > 0) return decoded;
    Bitmap bitmap = Texture ? Texture->Paint(glm::ivec2(Size)) : Photograph(*this);
    // Before the blur, so that the colours of transparent pixels do not bleed into their
    // neighbours.
    if (Texture) bitmap.Premultiply();
    bitmap.Blur(Blur);
    return bitmap;
}

const gl::Texture& Picture::Uploaded() const {
    // A texture that is no longer alive is made again from the source.
    if (uploaded && uploaded->IsAlive()) return *uploaded;
    // Must come before `Paint` and the upload, which both may change GL state; it is restored on
    // return.
    const SavedState saved;
    // If painting throws, this single clear pixel is uploaded instead. It is cached like a real
    // result, so a broken picture is not tried again in each frame.
    Bitmap bitmap({1, 1});
    Guarded("making a picture", [&] { bitmap = Paint(); });
    uploaded = std::make_shared<gl::Texture>(bitmap, GL_CLAMP_TO_EDGE);
    return *uploaded;
}

} // namespace engine
