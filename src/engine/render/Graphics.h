#pragma once

#include "engine/render/Bitmap.h"

namespace engine {

enum class AnisotropicMode { Off, PerTexture, Forced };
enum class ShadowQuality { Off, Hard, Soft };
enum class ShadowResolution { Low, Medium, High, VeryHigh };

/// The quality of drawing. A change shows in the next frame.
struct GraphicsSettings {
    /// Samples a pixel; 0 and 1 mean none. Limited to what the device offers.
    int Antialiasing = 0;
    AnisotropicMode Anisotropic = AnisotropicMode::Off;

    ShadowQuality Shadows = ShadowQuality::Soft;
    engine::ShadowResolution ShadowResolution = engine::ShadowResolution::Medium;
    /// How far from the camera shadows reach.
    float ShadowDistance = 45;
    /// With 2 or more, the surroundings of the camera get a sharper shadow map of their own.
    int ShadowCascades = 1;

    /// How many of the four lamps that can shine on a surface are worked out for each pixel, not for each corner.
    int PixelLights = 4;
    /// Multiplies the distances at which detail groups switch.
    float LodBias = 1;
    /// Below 300 highlights are left out, and below 150 lamps are worked out for each corner only.
    int ShaderDetail = 600;
};

/// What the last frame took.
struct DrawCounts {
    int Draws = 0;
    int Triangles = 0;
};

/// Drawing as a whole.
namespace Graphics {

GraphicsSettings& Settings();
DrawCounts LastFrame();

/// Compiles the common shaders for the current settings now, so that their first use does not stall a frame.
void WarmUp();

/// Whether content/shaders has that shader. Every device that the game starts on can run all of them.
bool HasShader(const std::string& name);

/// The size of all uploaded textures, with their smaller levels.
std::int64_t TextureBytes();

/// Saves what the screen shows as a PNG file. Throws without a window, or when the file cannot be written.
void SaveScreenshot(const std::string& path);

} // namespace Graphics
} // namespace engine
