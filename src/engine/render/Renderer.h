#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace engine {

/// What a camera has just drawn with.
struct CameraPass {
    const Camera* Source = nullptr;
    Mat4 ViewProjection;
    LayerMask Mask;
};

/// The drawing module: moves effects on, and draws every camera. Game code uses `Graphics` and the components.
///
/// Each event is raised with the right frame buffer and viewport bound, premultiplied blending on, and culling,
/// scissoring and depth writes off. The depth test is on for `CameraDrawn` only. A handler may leave any state behind
/// but the frame buffer and the viewport. None is raised without a window.
class Renderer : public Tracked {
public:
    Renderer(World& world, bool hasWindow);
    ~Renderer() override;

    /// Throws when there is none.
    static Renderer& Current();

    /// Draws the scene as it stands and reads it back. Throws without a window.
    Bitmap Capture();

    /// Before all cameras, unless the first one covers the screen with its background.
    Event<> DrawBackdrop;
    /// After each camera's transparent things.
    Event<CameraPass> CameraDrawn;
    /// After all cameras, on the window's own buffer.
    Event<> DrawOverlay;

    /// Everything that lives on the graphics card; null without a window.
    struct Device;
    Device* GetDevice() const { return device.get(); }

private:
    void Settle();
    void Draw();

    std::unique_ptr<Device> device;
};

} // namespace engine
