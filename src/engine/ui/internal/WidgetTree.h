#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/controls/Control.h"

namespace engine {

/// An active object on a canvas, with its widget components at hand.
struct WidgetNode : LayoutBox {
    SceneObject* Object = nullptr;
    const Layout* Arranger = nullptr;
    const WidgetGroup* Group = nullptr;
    Control* OwnControl = nullptr;
    /// -1 for a canvas. The descendants follow a node directly, up to `End`.
    int Parent = -1;
    int End = 0;
    std::size_t FirstGraphic = 0;
    std::size_t GraphicCount = 0;
    bool HasListener = false;

    WidgetArea Area;
    /// The part of the screen in which it shows.
    Box2 Clip;
    float Opacity = 1;
    float Highlight = 0;
    bool Interactable = true;
    bool BlocksPointer = true;

    bool IsUnlocked() const { return Interactable && (!OwnControl || OwnControl->Interactable); }
};

/// Every active widget in drawing order, as one flat list that is rebuilt when the scene tree has changed.
/// Nodes are valid only until game code runs again.
class WidgetTree {
public:
    /// A canvas and the index of its node.
    struct Root {
        const Canvas* Source;
        int Node;
    };

    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);

    void LayOut();

    // Each of these first lays out again if the scene tree has changed.
    const std::vector<Root>& Roots();
    const std::vector<WidgetNode>& Nodes();
    const WidgetNode* Find(const SceneObject& object);
    const WidgetNode* HitAt(Vec2 point);

    /// Null for a canvas.
    const WidgetNode* ParentOf(const WidgetNode& node) const { return node.Parent < 0 ? nullptr : &nodes[node.Parent]; }
    std::span<const Graphic* const> GraphicsOf(const WidgetNode& node) const;

private:
    bool IsStale() const;
    void Rebuild();
    void Collect(SceneObject& object, int parent);
    const Layout* GatherArranged(int index);
    void Measure(int index, int axis);
    void ArrangeChildren(int index, int axis);
    void PlaceCanvas(const Root& root);
    void Inherit(WidgetNode& node, const WidgetNode& parent) const;
    bool TakesPointer(const WidgetNode& node) const;

    std::vector<Ref<Canvas>> canvases;
    std::vector<Root> roots;
    std::vector<WidgetNode> nodes;
    std::vector<const Graphic*> graphics;
    std::vector<LayoutBox*> arranged;
    std::optional<std::uint64_t> builtAt;
    const TypeTable* canvasType = nullptr;
};

} // namespace engine
