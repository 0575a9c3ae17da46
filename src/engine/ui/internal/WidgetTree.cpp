/*
 * Flattens the active objects under each canvas into one depth-first array, then works out size,
 * place, clip and opacity on it. A layout pass rebuilds the array if the world's tree version has
 * moved, measures children before parents and places parents before children, one axis at a time,
 * and last turns the local boxes into screen areas. Queries such as the hit test read the same
 * arrays and run a layout pass first when they are stale. Nodes refer to each other by index, so
 * the order of the array is the structure.
 */
#include "engine/ui/internal/WidgetTree.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float DisabledOpacity = 0.4f;

const RectRules FillParent;

// Hands `Place` the band between the anchors: a parent 200 long with anchors 0.25 and 0.75 gives a
// start of 50 and a length of 100. Width is cut here, in the horizontal pass, so that the vertical
// pass already measures with the narrower width.
void PlaceByAnchor(WidgetNode& node, const WidgetNode& parent, int axis) {
    const RectRules& rules = *node.Rules;
    const float length = parent.Size[axis];
    // Content that is wider than its parent wraps or shrinks, unless it is meant to be scrolled or to stick out.
    if (axis == 0 && rules.Size.x <= 0 && !rules.Floating && !parent.Rules->Clip)
        node.Wanted.x = node.Limited(0, std::min(node.Wanted.x, length - rules.Margin.Total().x));
    node.Place(axis, rules.Anchor.Min[axis] * length, (rules.Anchor.Max - rules.Anchor.Min)[axis] * length,
               rules.PivotOrDefault()[axis], rules.Anchor.Stretches(axis));
}

WidgetArea AreaWithin(const WidgetNode& node, const WidgetArea& parent) {
    const Transform& transform = node.Object->GetTransform();
    // Holds the cosine and sine of the turn. A quarter turn gives (0, 1), which makes `Right` the
    // parent's `Up`, and `Up` the reverse of the parent's `Right`.
    const Vec2 turn = Vec2(transform.LocalRotation() * Axis::Right);
    const Vec3 scale = transform.LocalScale();
    const Vec2 pivot = node.Rules->Pivot.value_or(Vec2(0.5f)) * node.Size;

    WidgetArea area{node.Size};
    area.Right = (parent.Right * turn.x + parent.Up * turn.y) * scale.x;
    area.Up = (parent.Up * turn.x - parent.Right * turn.y) * scale.y;
    // Takes the pivot to the screen and steps back along the new axes, so the pivot stays put
    // under turn and scale. For a size of 100 by 40, a central pivot and a scale of 2, the steps
    // are 100 and 40.
    area.Origin =
        parent.ToScreen(node.Position + node.Rules->Offset + pivot) - area.Right * pivot.x - area.Up * pivot.y;
    return area;
}

} // namespace

void WidgetTree::Add(Canvas& canvas) {
    canvases.emplace_back(canvas);
    // An empty version equals no tree version, so the next query rebuilds even if the scene tree
    // is unchanged.
    builtAt.reset();
}

void WidgetTree::Remove(const Canvas& canvas) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(canvases, [&](const Ref<Canvas>& known) { return !known || known == &canvas; });
    builtAt.reset();
}

bool WidgetTree::IsStale() const {
    return builtAt != World::Current().TreeVersion();
}

void WidgetTree::Rebuild() {
    builtAt = World::Current().TreeVersion();
    canvasType = &Types::Of(typeid(Canvas));
    roots.clear();
    nodes.clear();
    graphics.clear();
    for (const Ref<Canvas>& canvas : canvases) {
        if (!canvas) continue;
        const auto isInFront = [&](const Root& other) {
            return std::pair(other.Source->Space, other.Source->Order) > std::pair(canvas->Space, canvas->Order);
        };
        // Inserting before the first root in front keeps the roots sorted back to front by space,
        // then order; equal ones stay in the order they were added. The index is right because
        // `Collect` appends the canvas node next.
        roots.insert(std::ranges::find_if(roots, isInFront), {canvas.Get(), static_cast<int>(nodes.size())});
        Collect(canvas->Object(), -1);
    }
}

// Appends an object and then its subtree. For A with children B and D, and C under B, the order is
// A, B, C, D and the ends are 4, 3, 3, 4.
void WidgetTree::Collect(SceneObject& object, int parent) {
    WidgetNode node;
    node.Rules = &FillParent;
    node.Object = &object;
    node.Parent = parent;
    node.FirstGraphic = graphics.size();
    // The first component is skipped, so an object must have at least one. Each of the others
    // counts under the first branch that fits.
    for (const auto& owned : std::span(object.Components()).subspan(1)) {
        Component* component = owned.get();
        const std::type_info& type = typeid(*component);
        if (type == typeid(Rect)) {
            node.Rules = static_cast<Rect*>(component);
        } else if (type == typeid(WidgetGroup)) {
            node.Group = static_cast<WidgetGroup*>(component);
        } else if (const auto* graphic = dynamic_cast<Graphic*>(component)) {
            graphics.push_back(graphic);
        } else if (const auto* layout = dynamic_cast<Layout*>(component)) {
            node.Arranger = layout;
        } else if (dynamic_cast<PointerListener*>(component)) {
            node.HasListener = true;
            if (!node.OwnControl) node.OwnControl = dynamic_cast<Control*>(component);
        }
    }
    // Must be counted before the children are collected, or their graphics would fall into this
    // range.
    node.GraphicCount = graphics.size() - node.FirstGraphic;

    const int index = static_cast<int>(nodes.size());
    nodes.push_back(node);
    const auto isCanvas = [&](const auto& component) { return &component->Type() == canvasType; };
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        // A nested canvas is left out with its whole subtree; it gets in only as a root.
        if (child.IsActiveSelf() && std::ranges::none_of(child.Components(), isCanvas)) Collect(child, index);
    }
    // Goes through the index, because the recursion may have moved the array.
    nodes[index].End = static_cast<int>(nodes.size());
}

std::span<const Graphic* const> WidgetTree::GraphicsOf(const WidgetNode& node) const {
    return std::span(graphics).subspan(node.FirstGraphic, node.GraphicCount);
}

/// Fills `arranged` with the children that are not floating, and returns the node's working layout.
const Layout* WidgetTree::GatherArranged(int index) {
    const WidgetNode& node = nodes[index];
    // This list is shared scratch space: the next call overwrites it, so finish with it before
    // gathering for another node.
    arranged.clear();
    for (int child = index + 1; child < node.End; child = nodes[child].End)
        if (!nodes[child].Rules->Floating) arranged.push_back(&nodes[child]);
    return node.Arranger && node.Arranger->IsEnabled() ? node.Arranger : nullptr;
}

// A fixed size wins; otherwise the largest need of children and graphics counts. The children must
// have been measured on this axis already.
void WidgetTree::Measure(int index, int axis) {
    WidgetNode& node = nodes[index];
    node.Wanted[axis] = node.Rules->Size[axis];
    if (node.Wanted[axis] > 0) return;

    float content = 0;
    if (const Layout* layout = GatherArranged(index)) {
        // The width is still unknown on the horizontal axis, hence 0. On the vertical one it is
        // final: 200 with 20 of padding leaves 180 for the content.
        const Vec2 padding = layout->Padding.Total();
        content = layout->Measure(axis, arranged, axis == 0 ? 0 : node.Size.x - padding.x) + padding[axis];
    } else {
        for (const LayoutBox* child : arranged) content = std::max(content, child->WantedWithMargin(axis));
    }
    for (const Graphic* graphic : GraphicsOf(node))
        if (graphic->IsEnabled()) content = std::max(content, graphic->Measure(axis, node.Size.x));
    node.Wanted[axis] = node.Limited(axis, content);
}

void WidgetTree::ArrangeChildren(int index, int axis) {
    const WidgetNode& node = nodes[index];
    const Layout* layout = GatherArranged(index);
    if (layout) layout->Arrange(axis, arranged, node.Size - layout->Padding.Total());
    for (int child = index + 1; child < node.End; child = nodes[child].End)
        if (!layout || nodes[child].Rules->Floating) PlaceByAnchor(nodes[child], node, axis);
}

// Needs the node's area and the parent's finished state. Clips only shrink and opacities multiply:
// a parent at 0.5, a group at 0.5 and a disabled control give 0.1.
void WidgetTree::Inherit(WidgetNode& node, const WidgetNode& parent) const {
    const WidgetGroup* group = node.Group && node.Group->IsEnabled() ? node.Group : nullptr;
    node.Clip = node.Rules->Clip ? parent.Clip.Intersection(node.Area.Bounds()) : parent.Clip;
    node.Opacity = parent.Opacity * (group ? Clamp01(group->Alpha) : 1);
    node.Interactable = parent.Interactable && (!group || group->Interactable);
    node.BlocksPointer = parent.BlocksPointer && (!group || group->BlocksPointer);
    // A widget without a control takes the highlight of the nearest control above it.
    node.Highlight = node.OwnControl ? node.OwnControl->Highlight() : parent.Highlight;
    if (node.OwnControl && !node.OwnControl->Interactable) node.Opacity *= DisabledOpacity;
}

void WidgetTree::PlaceCanvas(const Root& root) {
    const bool inWorld = root.Source->Space == CanvasSpace::World;
    const float scale = inWorld ? 1 : Canvas::ScreenScale();
    WidgetNode& node = nodes[root.Node];
    // Screen canvases are sized in scaled units: 1920 pixels at a scale of 2 make 960 units.
    node.Size = inWorld ? root.Source->Size : Vec2(Screen::Size()) / scale;
    node.Area = {node.Size, {}, {scale, 0}, {0, scale}};

    WidgetNode outside;
    outside.Rules = &FillParent;
    // Widgets may stick out of a world canvas: one of 3 by 2 gets a clip grown by 5. A screen
    // canvas clips at its own edges.
    outside.Clip = node.Area.Bounds().Grown(inWorld ? node.Size.x + node.Size.y : 0);
    // The flag is inherited by "and", so no widget on a world canvas can be hit.
    outside.BlocksPointer = !inWorld;
    Inherit(node, outside);
}

void WidgetTree::LayOut() {
    if (IsStale()) Rebuild();
    for (const Root& root : roots) PlaceCanvas(root);
    const int count = static_cast<int>(nodes.size());
    // The horizontal axis must be finished first, since heights depend on final widths.
    for (int axis = 0; axis < 2; ++axis) {
        // Children come after their parent in the array, so going backwards measures them first.
        for (int i = count - 1; i >= 0; --i)
            if (nodes[i].Parent >= 0) Measure(i, axis);
        for (int i = 0; i < count; ++i) ArrangeChildren(i, axis);
    }
    // Parents come first here, so one forward pass finds each parent's area and state ready.
    for (WidgetNode& node : nodes) {
        if (node.Parent < 0) continue;
        node.Area = AreaWithin(node, nodes[node.Parent].Area);
        Inherit(node, nodes[node.Parent]);
    }
}

const std::vector<WidgetTree::Root>& WidgetTree::Roots() {
    // A changed size or anchor alone does not count as stale; it shows after the next `LayOut`.
    if (IsStale()) LayOut();
    return roots;
}

const std::vector<WidgetNode>& WidgetTree::Nodes() {
    if (IsStale()) LayOut();
    return nodes;
}

const WidgetNode* WidgetTree::Find(const SceneObject& object) {
    const auto found = std::ranges::find(Nodes(), &object, &WidgetNode::Object);
    return found == nodes.end() ? nullptr : &*found;
}

// Whether components are enabled is read at the time of the call; `HasListener` from the rebuild
// only spares the search.
bool WidgetTree::TakesPointer(const WidgetNode& node) const {
    const auto blocks = [](const Graphic* graphic) { return graphic->IsEnabled() && graphic->BlocksPointer; };
    const auto listens = [](const auto& component) {
        return component->IsEnabled() && dynamic_cast<const PointerListener*>(component.get());
    };
    return std::ranges::any_of(GraphicsOf(node), blocks) ||
           (node.HasListener && std::ranges::any_of(node.Object->Components(), listens));
}

// Walks the drawing order backwards, so the first match is the one drawn on top. `Roots` must be
// called before `roots` and `nodes` are read, as it may rebuild them.
const WidgetNode* WidgetTree::HitAt(Vec2 point) {
    for (auto root = Roots().rbegin(); root != roots.rend(); ++root) {
        for (int i = nodes[root->Node].End - 1; i >= root->Node; --i) {
            const WidgetNode& node = nodes[i];
            if (node.BlocksPointer && node.Clip.Contains(point) && node.Area.Contains(point) && TakesPointer(node))
                return &node;
        }
    }
    return nullptr;
}

} // namespace engine
