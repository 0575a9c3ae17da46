#pragma once

#include "engine/scene/World.h"
#include "engine/ui/internal/Fonts.h"
#include "engine/ui/internal/KeyRouter.h"
#include "engine/ui/internal/PointerRouter.h"

namespace engine {

struct CameraPass;

/// The widget module: routes input to the widgets, lays them out and draws them. Made after the renderer.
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
    void DrawOnScreen(CanvasSpace space);
    void DrawInWorld(const CameraPass& pass);
    void Draw(const WidgetTree::Root& root, const Mat4& toClip);

    std::vector<Ref<Control>> shownControls;
    /// Made when something is first drawn.
    std::unique_ptr<WidgetPainter> painter;
};

} // namespace engine
