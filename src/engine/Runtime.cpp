/*
 * Builds the engine around one world and drives it frame by frame. The content folders and the
 * window or screen size are set before the modules are made, and each frame gathers window events,
 * input and HTTP results before the world steps.
 */
#include "engine/Runtime.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Http.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/internal/WidgetSystem.h"

namespace engine {

/// Modules that share a phase run in this order.
struct Runtime::Modules {
    Modules(World& world, const RuntimeOptions& options)
        : Physics(world), Audio(world, options.Sound ? AudioDevice::Open() : nullptr),
          Drawing(world, options.Window.has_value()), Widgets(world) {}

    PhysicsSystem Physics;
    AudioSystem Audio;
    Renderer Drawing;
    WidgetSystem Widgets;
};

Runtime::Runtime(const RuntimeOptions& options) {
    Content::Open(options.ContentFolders);
    Input::Reset();
    if (options.Window)
        window = std::make_unique<Window>(*options.Window);
    else
        Screen::SetResolution(options.HeadlessSize, false);
    modules = std::make_unique<Modules>(world, options);
}

Runtime::~Runtime() {
    // The members are destroyed only after this body, so scene objects go while the modules and
    // the window still exist.
    world.Clear();
    Content::Open({}); // Cached assets hold textures and buffers of the modules and the window.
}

void Runtime::Frame(float seconds) {
    if (window) window->PollEvents();
    Input::BeginFrame();
    Http::Poll();
    world.Step(seconds);
    // Nothing is presented unless the world is drawing.
    if (window && world.Drawing) window->Present();
}

} // namespace engine
