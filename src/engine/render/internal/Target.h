#pragma once

#include "engine/render/internal/Gl.h"

namespace engine {

/// An off-screen frame buffer with colour and depth.
class Target {
public:
    Target(glm::ivec2 size, int samples);

    /// The most samples a pixel that the device offers.
    static int MaxSamples();

    GLuint Id() const { return frame.Id(); }
    bool Matches(glm::ivec2 wantedSize, int wantedSamples) const {
        return size == wantedSize && samples == wantedSamples;
    }
    /// Copies the colours to another frame buffer of the same size, and leaves that one bound.
    void CopyTo(GLuint other) const;

private:
    glm::ivec2 size;
    int samples;
    gl::Object frame{gl::Kind::FrameBuffer};
    gl::Object color{gl::Kind::RenderBuffer};
    gl::Object depth{gl::Kind::RenderBuffer};
};

/// Where a pass draws.
struct Destination {
    void Bind() const;
    /// Also binds it.
    void Clear(Color color) const;
    Bitmap Read() const;

    GLuint FrameBuffer = 0;
    glm::ivec2 Size;
};

} // namespace engine
