#pragma once

#include "engine/scene/World.h"
#include "engine/ui/internal/Fonts.h"
#include "engine/ui/internal/KeyRouter.h"
#include "engine/ui/internal/PointerRouter.h"

namespace engine {

class Camera;
struct CameraPass;

/// The widget module: routes input to the widgets, lays them out and draws them. Made after the renderer.
///
/// A screen canvas that paints all of the screen opaquely, such as a page with a plain backdrop, hides what lies
/// behind it: the cameras and the canvases behind it are left out of the frames it covers. Game code never sees the
/// difference, since the cameras are back before it runs again.
class WidgetSystem : public Tracked {
public:
    explicit WidgetSystem(World& world);
    ~WidgetSystem() override;

    /// Throws when there is none.
    static WidgetSystem& Current();

    WidgetTree Tree;
    PointerRouter Pointers{Tree};
    KeyRouter Keys;
    Fonts Typefaces;
    Event<Ref<Control>> ControlClicked;

private:
    void RouteInput();
    void Settle();
    /// Finds the frontmost screen canvas with a widget that covers the whole screen opaquely.
    void FindCover();
    bool Covers(const WidgetNode& node) const;
    /// Leaves the cameras out of the frame that is about to be drawn; `ShowScene` puts them back once it is drawn.
    void HideScene();
    void ShowScene();
    void DrawOnScreen(CanvasSpace space);
    void DrawInWorld(const CameraPass& pass);
    void Draw(const WidgetTree::Root& root, const Mat4& toClip);

    std::vector<Ref<Control>> shownControls;
    /// The covering canvas, as a root of the tree, if any.
    const Canvas* cover = nullptr;
    std::size_t coverRoot = 0;
    /// The running cameras while they are left out of a frame; game code may stop or destroy them meanwhile.
    std::vector<Ref<Camera>> hiddenCameras;
    bool isSceneHidden = false;
    /// Made when something is first drawn.
    std::unique_ptr<WidgetPainter> painter;
};

} // namespace engine
