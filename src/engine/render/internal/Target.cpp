/*
 * Wraps OpenGL frame buffers: Target owns an off-screen one, and Destination draws to, clears or
 * reads any by its id. The calls change the global binding and leave it changed, so callers must
 * bind again before drawing elsewhere.
 */
#include "engine/render/internal/Target.h"

namespace engine {

Target::Target(glm::ivec2 size, int samples) : size(size), samples(samples) {
    glBindFramebuffer(GL_FRAMEBUFFER, frame.Id());
    const auto attach = [&](const gl::Object& buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
        // Both buffers need the same sample count, or the frame buffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
    };
    attach(color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
}

int Target::MaxSamples() {
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    return samples;
}

void Target::CopyTo(GLuint other) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other);
    // Merges the samples of a multisampled target, for which OpenGL wants both rectangles to be
    // the same size.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, other);
}

void Destination::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, FrameBuffer);
    // The viewport is not part of the frame buffer and would keep the previous size.
    glViewport(0, 0, Size.x, Size.y);
}

void Destination::Clear(Color color) const {
    Bind();
    // A scissor left on by earlier drawing would limit the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.R, color.G, color.B, color.A);
    glClear(GL_COLOR_BUFFER_BIT);
}

Bitmap Destination::Read() const {
    Bitmap bitmap(Size);
    Bind();
    // Four bytes a pixel keep rows aligned without padding. The bottom row comes first.
    glReadPixels(0, 0, Size.x, Size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Data());
    return bitmap;
}

} // namespace engine
