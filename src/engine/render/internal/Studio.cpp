/*
 * Renders a picture off screen and returns its pixels. Photograph gathers models and lights from a
 * scene, a prefab and a single model into a Set, picks a view and a light, then draws into a
 * Target and reads it back. With a viewpoint given, the scene's own lights are used; without one,
 * the view is fitted around the models and lit by IconLight. The Set borrows the picture and the
 * scene's components, so both have to live until the drawing is done.
 */
#include "engine/render/internal/Studio.h"

#include "engine/Engine.h"
#include "engine/render/internal/Device.h"

#include <deque>

namespace engine {
namespace {

/// A long lens keeps an item's outline true.
constexpr float IconFieldOfView = 16;
// Leaves 8 percent of space around an item.
constexpr float IconMargin = 1.08f;
// The far plane for pictures with a given viewpoint; fitted views work out their own.
constexpr float ViewDepth = 1000;
constexpr float ViewShadowDistance = 110;
/// Pictures up to this many pixels are drawn at twice their size and then halved, for smooth edges.
constexpr float MaxSupersampled = 1280 * 720;

/// The models and the light of one picture.
class Set {
public:
    explicit Set(const Picture& picture) : picture(picture) {}

    // The look is taken by value, so changing its colours and materials leaves the renderer it
    // came from alone. The picture's colours go ahead of the look's own, while its materials
    // replace them.
    void AddModel(Appearance look, const Mat4& matrix) {
        if (!look.Model) return;
        look.Colors.insert(look.Colors.begin(), picture.Colors.begin(), picture.Colors.end());
        if (!picture.Materials.empty()) look.Materials = picture.Materials;
        const auto& placed = subjects.emplace_back(std::move(look), matrix);
        Models.Submit(placed.first, matrix, 0);
    }

    /// The root counts even when it is switched off.
    void AddTree(const SceneObject& object) {
        for (const auto& component : object.Components())
            if (component->IsEnabled()) AddComponent(*component);
        // An inactive child hides everything below it as well.
        for (const Ref<SceneObject>& child : object.Children())
            if (child->IsActiveSelf()) AddTree(*child);
    }

    /// The nearest view from the picture's angle that shows every corner.
    View Frame(View view) const {
        // Both must be set before the loop below, as Spread depends on the field of view.
        view.Rotation = picture.Angle;
        view.FieldOfView = IconFieldOfView;
        const Mat4 intoView = Compose({}, glm::conjugate(view.Rotation), Vec3(1));
        std::vector<Vec3> corners;
        Bounds bounds;
        for (const auto& [look, matrix] : subjects)
            for (const ModelSection& section : look.Model->Sections)
                for (const ModelVertex& vertex : section.Vertices)
                    bounds.Add(corners.emplace_back(intoView * (matrix * Vec4(vertex.Position, 1))));

        // The viewer stands this far behind the centre, so a corner lies at distance + offset.z
        // and needs enough depth there to fit the image. At 16 degrees the spread is 0.14: a
        // corner at x 0.5 and z -0.5 needs a depth of 3.84, hence a distance of 4.34. The starting
        // value keeps the near plane above zero when there is nothing to show.
        float distance = 0.01f;
        for (const Vec3& corner : corners) {
            const Vec3 offset = corner - bounds.Center();
            const Vec2 needed = glm::abs(Vec2(offset)) * (IconMargin / picture.Zoom) / view.Spread();
            distance = std::max(distance, std::max(needed.x, needed.y) - offset.z);
        }
        // The corners were measured along the view's axes, so the result is turned back into the
        // world.
        view.Position = view.Rotation * (bounds.Center() - Axis::Forward * distance);
        // Both planes scale with the distance, so tiny and huge items get a similar spread of
        // depth values.
        view.Near = distance / 20;
        view.Far = distance * 2 + bounds.Size().z;
        return view;
    }

    Lighting SceneLight() const {
        Lighting lighting;
        // The environment is set before any light is added, in whatever order the tree held them.
        // Without one, the defaults stay.
        if (environment) lighting.Set(*environment);
        for (const Light* light : lights) lighting.Add(*light);
        return lighting;
    }

    Batcher Models;

private:
    void AddComponent(Component& component) {
        if (auto* renderer = dynamic_cast<ModelRenderer*>(&component)) {
            // A view lets the renderer speak for itself, so that a terrain brings its trees.
            if (picture.From && picture.Colors.empty() && picture.Materials.empty())
                renderer->Submit(Models);
            else
                AddModel(*renderer, renderer->GetTransform().Matrix());
        } else if (const auto* light = dynamic_cast<Light*>(&component)) {
            lights.push_back(light);
        } else if (const auto* found = dynamic_cast<Environment*>(&component)) {
            // A later environment replaces an earlier one, so a prefab's wins over the scene's.
            environment = found;
        }
    }

    const Picture& picture;
    // A deque, since it never moves its elements as it grows: the looks handed to the batcher by
    // reference stay in place. Frame also measures these, so it sees only what went through
    // AddModel.
    std::deque<std::pair<Appearance, Mat4>> subjects;
    std::vector<const Light*> lights;
    const Environment* environment = nullptr;
};

/// Neutral and bright, from over the viewer's left shoulder.
Lighting IconLight(const View& view) {
    Lighting lighting;
    lighting.Air.AmbientSky = {0.78f, 0.79f, 0.84f};
    lighting.Air.AmbientGround = {0.5f, 0.5f, 0.55f};
    // Fog starts at the far plane, so it never tints the item.
    lighting.Air.FogStart = view.Far;
    lighting.Air.FogEnd = view.Far * 2;
    // Given along the viewer's axes and turned into the world, so that an item is lit alike from
    // every angle.
    lighting.ToSun = view.Rotation * Normalized(Vec3(-0.5f, 0.7f, -0.6f));
    lighting.SunColor = {0.52f, 0.5f, 0.45f};
    return lighting;
}

} // namespace

Bitmap Photograph(const Picture& picture) {
    const glm::ivec2 size(picture.Size);
    Renderer::Device* device = Renderer::Current().GetDevice();
    if (!device) return Bitmap(size);

    Set set(picture);
    const std::unique_ptr<SceneObject> scene = picture.Scene.empty() ? nullptr : Scenes::BuildTemplate(picture.Scene);
    if (scene) set.AddTree(*scene);
    if (!picture.Prefab.empty()) set.AddTree(*Prefabs::Find(picture.Prefab));
    // Does nothing when the picture names no model.
    set.AddModel({picture.Model}, Mat4());

    View view{
        .FieldOfView = picture.FieldOfView, .Aspect = picture.Size.x / picture.Size.y, .Near = 0.3f, .Far = ViewDepth};
    if (picture.From) {
        view.Position = *picture.From;
        view.Rotation = Facing(picture.LookAt - view.Position);
    } else {
        view = set.Frame(view);
    }
    const Lighting lighting = picture.From ? set.SceneLight() : IconLight(view);
    const GraphicsSettings settings{.ShadowResolution = ShadowResolution::High, .ShadowDistance = ViewShadowDistance};
    // Finish comes after the last model has been added.
    const Stage stage{set.Models, set.Models.Finish(), lighting, settings};

    // 1280 by 720 is still drawn at 2560 by 1440, while 1920 by 1080 is drawn as it is.
    const bool supersampled = picture.Blur == 0 && picture.Size.x * picture.Size.y <= MaxSupersampled;
    const glm::ivec2 drawnSize = size * (supersampled ? 2 : 1);
    // No multisampling, because glReadPixels can't read from a multisampled frame buffer.
    const Target target(drawnSize, 0);
    const Destination destination{target.Id(), drawnSize};
    std::optional<ShadowMap> shadows;
    device->Pictures.BeginFrame();
    if (lighting.SunShadows) device->Pictures.CastShadows(stage, view, shadows.emplace());
    // Has to follow the shadows: it binds the target, and Draw is not told where to draw. Pixels
    // that nothing covers stay transparent.
    destination.Clear({0, 0, 0, 0});
    device->Pictures.Draw(stage, view, picture.From.has_value());
    return supersampled ? destination.Read().Halved() : destination.Read();
}

} // namespace engine
