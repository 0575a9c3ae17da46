#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/internal/EffectMesh.h"
#include "engine/render/internal/Painter.h"

namespace engine {

struct Renderer::Device {
    /// First, so that it outlasts the rest.
    gl::Context Context;
    Batcher Models;
    ShadowMap Shadows{true};
    Painter Scene;
    /// Pictures have their own, because one may be made in the middle of a frame.
    Painter Pictures;
    EffectMesh Effects;
    const int MaxSamples = Target::MaxSamples();
    /// Only while anti-aliasing is on.
    std::optional<Target> Multisampled;
    std::optional<Target> Resolved;
    /// Filled again in every frame; kept for their room.
    Lighting Light;
    std::vector<Camera*> Cameras;
};

} // namespace engine
