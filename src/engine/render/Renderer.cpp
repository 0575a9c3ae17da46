#include "engine/render/Renderer.h"

#include "core/Sorting.h"

#include "engine/platform/Screen.h"
#include "engine/render/LodGroup.h"
#include "engine/render/internal/Device.h"
#include "engine/render/internal/Roster.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {
namespace {

Renderer* current = nullptr;

/// Fills `lighting` afresh, keeping the room that its lamps took in earlier frames.
void GatherLight(Lighting& lighting) {
    std::vector<Lighting::Lamp> lamps = std::move(lighting.Lamps);
    lamps.clear();
    lighting = Lighting();
    lighting.Lamps = std::move(lamps);
    if (!Roster<Environment>().empty()) lighting.Set(*Roster<Environment>().back());
    for (const Light* light : Roster<Light>()) lighting.Add(*light);
}

/// The running cameras by their order, those of one order as they were enabled.
void SortCameras(std::vector<Camera*>& cameras) {
    cameras = Roster<Camera>();
    core::StableSortInPlace(cameras, [](const Camera* a, const Camera* b) { return a->Order < b->Order; });
}

/// The window itself, or a buffer with as many samples as the settings ask for.
Destination SceneDestination(Renderer::Device& device, glm::ivec2 size) {
    const int samples = std::min(Graphics::Settings().Antialiasing, device.MaxSamples);
    if (samples <= 1) {
        device.Multisampled.reset();
        device.Resolved.reset();
        return {0, size};
    }
    if (!device.Multisampled || !device.Multisampled->Matches(size, samples)) {
        device.Multisampled.emplace(size, samples);
        device.Resolved.emplace(size, 0);
    }
    return {device.Multisampled->Id(), size};
}

void DrawCamera(Renderer::Device& device, const Stage& stage, const Camera& camera, const Destination& destination) {
    const View view = View::Of(camera);
    // A camera that is laid over another, as the weapon's is, stands in the same shadows.
    if (camera.Background != CameraBackground::Nothing || !device.Scene.HasShadows())
        device.Scene.CastShadows(stage, view, device.Shadows);
    destination.Bind();
    device.Scene.Draw(stage, view, camera.Background == CameraBackground::Sky);
    UseBlendedState(true);
    device.Effects.Draw(Roster<Effect>(), view, stage.Light, device.Scene.Counts);
}

} // namespace

Renderer::Renderer(World& world, bool hasWindow) : device(hasWindow ? std::make_unique<Device>() : nullptr) {
    current = this;
    Graphics::Settings() = {};
    world.SettlePhase.Add(this, &Renderer::Settle);
    if (device) world.DrawPhase.Add(this, &Renderer::Draw);
}

Renderer::~Renderer() {
    current = nullptr;
}

Renderer& Renderer::Current() {
    if (!current) throw std::logic_error("There is no renderer");
    return *current;
}

Bitmap Renderer::Capture() {
    if (!device) throw std::runtime_error("Nothing is drawn without a window");
    // What has been presented can no longer be read.
    Draw();
    Bitmap bitmap = Destination{0, Screen::Size()}.Read();
    for (Rgba& pixel : std::span(bitmap.Data(), static_cast<std::size_t>(Screen::Width()) * Screen::Height()))
        pixel.a = 255;
    return bitmap;
}

void Renderer::Settle() {
    for (Effect* effect : Roster<Effect>()) effect->Advance(Time::Delta());
    if (const Ref<Camera> camera = Camera::Main())
        for (LodGroup* group : Roster<LodGroup>()) group->Choose(*camera);
}

void Renderer::Draw() {
    const glm::ivec2 size = Screen::Size();
    if (size.x <= 0 || size.y <= 0) return;
    for (ModelRenderer* model : Roster<ModelRenderer>()) model->Submit(device->Models);
    GatherLight(device->Light);
    const Stage stage{device->Models, device->Models.Finish(), device->Light, Graphics::Settings()};
    std::vector<Camera*>& cameras = device->Cameras;
    SortCameras(cameras);

    const Destination destination = SceneDestination(*device, size);
    device->Scene.BeginFrame();
    if (cameras.empty() || cameras.front()->Background == CameraBackground::Nothing) {
        destination.Clear({0, 0, 0});
        UseBlendedState(false);
        DrawBackdrop.RaiseGuarded("drawing the backdrop");
    }
    for (const Camera* camera : cameras) {
        DrawCamera(*device, stage, *camera, destination);
        CameraDrawn.RaiseGuarded("drawing a camera's canvases", {camera, camera->ViewProjection(), camera->Mask});
    }

    UseBlendedState(false);
    if (device->Multisampled) {
        // Samples can only be resolved into the very same format, which the window's need not be.
        device->Multisampled->CopyTo(device->Resolved->Id());
        device->Resolved->CopyTo(0);
    }
    DrawOverlay.RaiseGuarded("drawing the overlay");
}

} // namespace engine
