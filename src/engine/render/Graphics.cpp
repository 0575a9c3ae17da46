/*
 * Gives the rest of the engine one place to reach the current renderer: its settings, counts,
 * shaders and screenshots.
 */
#include "engine/render/Graphics.h"

#include "engine/render/internal/Device.h"

namespace engine {

GraphicsSettings& Graphics::Settings() {
    static GraphicsSettings settings;
    return settings;
}

DrawCounts Graphics::LastFrame() {
    // Without a device there are no counts to read, so zeros are returned.
    const Renderer::Device* device = Renderer::Current().GetDevice();
    return device ? device->Scene.Counts : DrawCounts();
}

void Graphics::WarmUp() {
    if (Renderer::Device* device = Renderer::Current().GetDevice()) device->Scene.WarmUp(Settings());
}

std::int64_t Graphics::TextureBytes() {
    return gl::Texture::TotalBytes();
}

bool Graphics::HasShader(const std::string& name) {
    // Looks at the fragment source only; nothing is compiled.
    return !gl::ShaderSource(name + ".frag").empty();
}

void Graphics::SaveScreenshot(const std::string& path) {
    Renderer::Current().Capture().SavePng(path);
}

} // namespace engine
