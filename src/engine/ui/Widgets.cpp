/*
 * Answers questions about widgets from the current `WidgetSystem`: its tree gives areas and hits,
 * its key router the focus. Nothing is stored here, so an answer about places is as fresh as the
 * tree's last layout. `AimAt` and `VisibleTexts` combine several such answers to tell whether a
 * widget can be clicked or a text can be read.
 */
#include "engine/ui/Widgets.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/internal/WidgetSystem.h"

namespace engine::Widgets {
namespace {

WidgetTree& Tree() {
    return WidgetSystem::Current().Tree;
}

/// A click reaches a widget when it hits the widget or a part of it, or the control whose plain part the widget is.
bool Reaches(const WidgetNode* hit, const WidgetNode& widget) {
    const auto listenerOf = [](const WidgetNode* node) {
        while (node && !node->HasListener) node = Tree().ParentOf(*node);
        return node;
    };
    // A widget's descendants follow it in the node array up to `End`, so a pointer range tests for
    // them. A hit on a button inside a scroll view does not reach the scroll view, as the button
    // listens first.
    if (hit && hit >= &widget && hit < Tree().Nodes().data() + widget.End)
        return !widget.HasListener || listenerOf(hit) == &widget;
    // Outside the subtree only the widget's own listener counts, such as the button behind a label
    // that lets the pointer through.
    return hit && hit == listenerOf(&widget);
}

/// Texts that a list clips do not count.
bool IsCutByScreen(const WidgetNode& node) {
    const Ref<Canvas> canvas = node.Object->GetInParent<Canvas>();
    if (canvas && canvas->Space == CanvasSpace::World) return false;
    const Box2 bounds = node.Area.Bounds();
    const Box2 screen{{}, Screen::Size()};
    // The clip covers the whole screen, give or take a pixel, so no list narrows it.
    const bool unclipped = node.Clip.Grown(1).Intersection(screen) == screen;
    // One pixel of slack keeps rounding from counting as a cut.
    return unclipped && screen.Grown(1).Intersection(bounds) != bounds;
}

} // namespace

WidgetArea AreaOf(const SceneObject& object) {
    const WidgetNode* node = Tree().Find(object);
    return node ? node->Area : WidgetArea();
}

void LayOut() {
    Tree().LayOut();
}

Ref<SceneObject> HitAt(Vec2 point) {
    const WidgetNode* node = Tree().HitAt(point);
    return node ? node->Object : nullptr;
}

Ref<Control> Focused() {
    return WidgetSystem::Current().Keys.Focused();
}

void SetFocus(Ref<Control> control) {
    WidgetSystem::Current().Keys.SetFocus(control);
}

Event<Ref<Control>>& ControlClicked() {
    return WidgetSystem::Current().ControlClicked;
}

WidgetAim AimAt(const SceneObject& widget) {
    // Scrolling moves the widget, so it comes before the lookup and the hit test.
    ScrollView::Reveal(widget);
    const WidgetNode* node = Tree().Find(widget);
    if (!node) return {};
    const Vec2 point = node->Area.Center();
    const WidgetNode* hit = Tree().HitAt(point);
    return {point, hit ? hit->Object : nullptr, node->IsUnlocked() && Reaches(hit, *node)};
}

std::vector<VisibleText> VisibleTexts() {
    LayOut();
    std::vector<VisibleText> texts;
    for (const WidgetNode& node : Tree().Nodes()) {
        // Growing by a pixel keeps a text whose rectangle has no size in the list, so that its
        // overflow is still reported.
        if (node.Opacity <= 0 || node.Area.Bounds().Grown(1).Intersection(node.Clip).IsEmpty()) continue;
        for (const Graphic* graphic : Tree().GraphicsOf(node)) {
            const auto* text = dynamic_cast<const Text*>(graphic);
            if (!text || !text->IsEnabled() || text->GetText().empty()) continue;
            texts.push_back({node.Object->Path(), text->GetText(), text->Overflows(node.Size) || IsCutByScreen(node)});
        }
    }
    return texts;
}

} // namespace engine::Widgets
