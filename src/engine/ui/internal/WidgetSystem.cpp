/*
 * Ties the widgets to the engine's phases: input goes to the keys and pointers, settling refreshes
 * the controls and lays out the tree, and the renderer's events draw the canvases behind, in and
 * over the scene. Settling also looks for an overlay widget that hides the whole screen. If there
 * is one, the cameras are taken off the roster so that the scene is not rendered, and put back in
 * the draw phase. Drawing relies on the areas and the cover found while settling.
 */
#include "engine/ui/internal/WidgetSystem.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/Roster.h"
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
    // The right-hand factor applies first and moves the canvas's middle to the origin, so it turns
    // and scales about its centre: a canvas of 200 by 100 starts at (-100, -50).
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
    // After the renderer's own, which was added first.
    world.DrawPhase.Add(this, &WidgetSystem::ShowScene);
}

WidgetSystem::~WidgetSystem() {
    // Otherwise cameras hidden for this frame would stay off the roster after the system is gone.
    ShowScene();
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
    // Runs after the whole batch of events, so hovering is settled against the last pointer
    // positions.
    Pointers.Update();
}

void WidgetSystem::Settle() {
    Keys.Update();
    shownControls.clear();
    for (const WidgetNode& node : Tree.Nodes())
        if (node.OwnControl) shownControls.emplace_back(node.OwnControl);
    // Goes through a list gathered beforehand, so a refresh that changes the tree does not disturb
    // the loop. Layout follows, since a refresh may change what has to be laid out.
    for (const Ref<Control>& control : shownControls) Guarded("a widget's refresh", [&] { control->Refresh(); });
    Tree.LayOut();
    FindCover();
    if (cover && World::Current().Drawing && Renderer::Current().GetDevice()) HideScene();
}

void WidgetSystem::FindCover() {
    cover = nullptr;
    const std::vector<WidgetTree::Root>& roots = Tree.Roots();
    const std::vector<WidgetNode>& nodes = Tree.Nodes();
    // Screen canvases in front of all else come last.
    for (std::size_t i = roots.size(); i-- > 0 && roots[i].Source->Space == CanvasSpace::Overlay;) {
        // A root's nodes lie in one run, from its own index up to its `End`.
        for (int node = roots[i].Node; node < nodes[roots[i].Node].End; ++node) {
            if (!Covers(nodes[node])) continue;
            cover = roots[i].Source;
            coverRoot = i;
            return;
        }
    }
}

bool WidgetSystem::Covers(const WidgetNode& node) const {
    // Within half a pixel, for the rounding of the canvas's scale.
    constexpr float Slack = 0.5f;
    const Vec2 screen(Screen::Size());
    const WidgetArea& area = node.Area;
    // The bounds of a turned widget enclose more than it paints, so they would prove nothing.
    const bool upright = area.Right.y == 0 && area.Up.x == 0 && area.Right.x > 0 && area.Up.y > 0;
    const auto covered = [&](const Box2& box) {
        return glm::all(glm::lessThanEqual(box.Min, Vec2(Slack))) &&
               glm::all(glm::greaterThanEqual(box.Max, screen - Slack));
    };
    // One widget must cover the screen by itself, both in its area and in its clip; several that
    // cover it together do not count. At 1920 by 1080, a box from 0.4 to 1919.6 across passes, and
    // one that starts at 0.6 fails.
    if (node.GraphicCount == 0 || node.Opacity < 1 || !upright || !covered(node.Clip) || !covered(area.Bounds()))
        return false;
    return std::ranges::any_of(Tree.GraphicsOf(node), [](const Graphic* graphic) { return graphic->IsOpaque(); });
}

void WidgetSystem::HideScene() {
    // A second call would replace the saved cameras with the roster that the first one emptied.
    if (isSceneHidden) return;
    isSceneHidden = true;
    std::vector<Camera*>& running = Roster<Camera>();
    hiddenCameras.assign(running.begin(), running.end());
    running.clear();
}

void WidgetSystem::ShowScene() {
    if (!isSceneHidden) return;
    isSceneHidden = false;
    std::vector<Camera*>& running = Roster<Camera>();
    // Those that ran before go first again, unless they stopped in the meantime, or stopped and started again and are
    // back already; any that started in the meantime follow them.
    auto at = running.begin();
    for (const Ref<Camera>& hidden : hiddenCameras) {
        Camera* camera = hidden.Get();
        if (!camera || !camera->IsRunning() || std::ranges::find(running, camera) != running.end()) continue;
        // Inserting may move the vector's storage, so the position is taken from the result. If A,
        // B and C were hidden, B has stopped and D has started since, the roster goes from D to A,
        // D and then A, C, D.
        at = running.insert(at, camera) + 1;
    }
    hiddenCameras.clear();
}

void WidgetSystem::DrawOnScreen(CanvasSpace space) {
    // Maps pixels to clip space with the origin at the lower left: on a screen 1920 wide, x = 960
    // becomes 960 * 2 / 1920 - 1 = 0.
    const Mat4 toClip = Compose({-1, -1, 0}, {}, Vec3(2.0f / Vec2(Screen::Size()), 1));
    const std::vector<WidgetTree::Root>& roots = Tree.Roots();
    // What the cover hides is not drawn, unless the tree has changed since it was found.
    const std::size_t first = cover && coverRoot < roots.size() && roots[coverRoot].Source == cover ? coverRoot : 0;
    // The cover and the roots after it were all overlays when it was found, so a covered frame
    // draws no backdrop.
    for (std::size_t i = first; i < roots.size(); ++i)
        if (roots[i].Source->Space == space) Draw(roots[i], toClip);
}

void WidgetSystem::DrawInWorld(const CameraPass& pass) {
    for (const WidgetTree::Root& root : Tree.Roots()) {
        const Canvas& canvas = *root.Source;
        if (canvas.Space != CanvasSpace::World || !pass.Mask.Contains(canvas.Object().Layer())) continue;
        gl::Enable(GL_DEPTH_TEST, true);
        // Built anew for each camera, because a canvas that faces the camera turns differently for
        // each.
        Draw(root, pass.ViewProjection * WorldMatrix(canvas, *pass.Source));
    }
}

void WidgetSystem::Draw(const WidgetTree::Root& root, const Mat4& toClip) {
    constexpr float ShadowRoom = 64;
    // Made at the first draw, as its constructor already sets up vertex attributes.
    if (!painter) painter = std::make_unique<WidgetPainter>();
    painter->Begin(toClip, root.Source->Space != CanvasSpace::World);
    const std::vector<WidgetNode>& nodes = Tree.Nodes();
    for (int i = root.Node; i < nodes[root.Node].End; ++i) {
        const WidgetNode& node = nodes[i];
        if (node.GraphicCount == 0 || node.Opacity <= 0 || node.Clip.IsEmpty()) continue;
        // Graphics such as soft shadows may reach beyond their widget, so one that ends 50 units
        // outside its clip is still painted, and one that ends 70 outside is skipped.
        if (node.Area.Bounds().Grown(ShadowRoom).Intersection(node.Clip).IsEmpty()) continue;
        painter->Enter(node);
        for (const Graphic* graphic : Tree.GraphicsOf(node))
            if (graphic->IsEnabled()) graphic->Paint(*painter, node.Size);
    }
    painter->End();
}

} // namespace engine
