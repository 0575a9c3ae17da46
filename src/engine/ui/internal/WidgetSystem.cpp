#include "engine/ui/internal/WidgetSystem.h"

#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/internal/WidgetPainter.h"

#include <algorithm>

namespace engine {
namespace {

WidgetSystem* current = nullptr;

/// From a world canvas's own units to the world.
Mat4 WorldMatrix(const Canvas& canvas, const Camera& camera) {
    const Transform& transform = canvas.GetTransform();
    const Quat rotation = (canvas.FaceCamera ? camera.GetTransform() : transform).Rotation();
    return Compose(transform.Position(), rotation, transform.Scale() * canvas.WorldScale) *
           Compose(Vec3(canvas.Size * -0.5f, 0), {}, Vec3(1));
}

} // namespace

WidgetSystem::WidgetSystem(World& world) {
    current = this;
    world.InputPhase.Add(this, &WidgetSystem::RouteInput);
    world.SettlePhase.Add(this, &WidgetSystem::Settle);
    Renderer& renderer = Renderer::Current();
    renderer.DrawBackdrop.Add(this, [this] { DrawOnScreen(CanvasSpace::Backdrop); });
    renderer.CameraDrawn.Add(this, &WidgetSystem::DrawInWorld);
    renderer.DrawOverlay.Add(this, [this] { DrawOnScreen(CanvasSpace::Overlay); });
}

WidgetSystem::~WidgetSystem() {
    current = nullptr;
}

WidgetSystem& WidgetSystem::Current() {
    if (!current) throw std::logic_error("Widgets need a running engine");
    return *current;
}

void WidgetSystem::RouteInput() {
    for (const InputEvent& event : Input::Events()) {
        Keys.Handle(event);
        Pointers.Handle(event);
    }
    Pointers.Update();
}

void WidgetSystem::Settle() {
    Keys.Update();
    shownControls.clear();
    for (const WidgetNode& node : Tree.Nodes())
        if (node.OwnControl) shownControls.emplace_back(node.OwnControl);
    for (const Ref<Control>& control : shownControls) Guarded("a widget's refresh", [&] { control->Refresh(); });
    Tree.LayOut();
}

void WidgetSystem::DrawOnScreen(CanvasSpace space) {
    const Mat4 toClip = Compose({-1, -1, 0}, {}, Vec3(2.0f / Vec2(Screen::Size()), 1));
    for (const WidgetTree::Root& root : Tree.Roots())
        if (root.Source->Space == space) Draw(root, toClip);
}

void WidgetSystem::DrawInWorld(const CameraPass& pass) {
    for (const WidgetTree::Root& root : Tree.Roots()) {
        const Canvas& canvas = *root.Source;
        if (canvas.Space != CanvasSpace::World || !pass.Mask.Contains(canvas.Object().Layer())) continue;
        gl::Enable(GL_DEPTH_TEST, true);
        Draw(root, pass.ViewProjection * WorldMatrix(canvas, *pass.Source));
    }
}

void WidgetSystem::Draw(const WidgetTree::Root& root, const Mat4& toClip) {
    constexpr float ShadowRoom = 64;
    if (!painter) painter = std::make_unique<WidgetPainter>();
    painter->Begin(toClip, root.Source->Space != CanvasSpace::World);
    const std::vector<WidgetNode>& nodes = Tree.Nodes();
    for (int i = root.Node; i < nodes[root.Node].End; ++i) {
        const WidgetNode& node = nodes[i];
        if (node.GraphicCount == 0 || node.Opacity <= 0 || node.Clip.IsEmpty()) continue;
        if (node.Area.Bounds().Grown(ShadowRoom).Intersection(node.Clip).IsEmpty()) continue;
        painter->Enter(node);
        for (const Graphic* graphic : Tree.GraphicsOf(node))
            if (graphic->IsEnabled()) graphic->Paint(*painter, node.Size);
    }
    painter->End();
}

} // namespace engine
