/*
 * Draws ribbons through a list of points, and trails that fill this list themselves.
 * PolyLine::Build turns the points into ribbon points with widths and colours by their place in
 * the list. MotionTrail only maintains the points in Advance, newest first, with an age for each,
 * and inherits the drawing. Its points are places in the world, so Local must stay false for a
 * trail.
 */
#include "engine/render/effects/PolyLine.h"

#include "engine/Engine.h"
#include "engine/render/internal/EffectMesh.h"
#include "engine/render/internal/Ramp.h"

namespace engine {

REGISTER_COMPONENT(PolyLine, Effect);

void PolyLine::Describe(TypeInfo<PolyLine>& type) {
    type.Field("Points", &PolyLine::Points)
        .Field("Local", &PolyLine::Local)
        .Field("Widths", &PolyLine::Widths)
        .Field("Colors", &PolyLine::Colors)
        .Field("Glow", &PolyLine::Glow)
        .Field("Sprite", &PolyLine::Sprite);
}

void PolyLine::Build(EffectMesh& mesh) const {
    // A single point has no direction, and last would be 0 in the division below.
    if (Points.size() < 2) return;
    const std::size_t last = Points.size() - 1;
    const auto at = [&](std::size_t i) { return Local ? GetTransform().PointToWorld(Points[i]) : Points[i]; };
    for (std::size_t i = 0; i <= last; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(last);
        // From the previous point to the next, which smooths the bends; the two ends use their
        // only neighbour.
        const Vec3 way = at(std::min(i + 1, last)) - at(i == 0 ? 0 : i - 1);
        mesh.AddRibbonPoint({at(i), Ramp(Widths, along), Ramp(Colors, along), Glow, Sprite}, way, i > 0);
    }
}

REGISTER_COMPONENT(MotionTrail, PolyLine);

void MotionTrail::Describe(TypeInfo<MotionTrail>& type) {
    type.Field("Seconds", &MotionTrail::Seconds)
        .Field("Spacing", &MotionTrail::Spacing)
        .Action("Clear", &MotionTrail::Clear);
}

void MotionTrail::Advance(float seconds) {
    // The two lists run in parallel, so points set from elsewhere start the trail afresh.
    if (ages.size() != Points.size()) Clear();
    for (float& age : ages) age += seconds;
    // Ages grow towards the back, so checking the last point is enough.
    while (!ages.empty() && ages.back() > Seconds) {
        ages.pop_back();
        Points.pop_back();
    }
    // The first point stays on the object until it is far enough from the second to be left behind.
    const Vec3 position = GetTransform().Position();
    // The new entry becomes the head, and the old head stays behind as the second point and begins
    // to age.
    if (Points.size() < 2 || glm::distance(Points[0], Points[1]) >= Spacing) {
        Points.insert(Points.begin(), position);
        ages.insert(ages.begin(), 0);
    }
    Points[0] = position;
    ages[0] = 0;
}

void MotionTrail::Clear() {
    Points.clear();
    ages.clear();
}

// Without clearing, a trail enabled again elsewhere would reach back to its old place.
void MotionTrail::OnDisable() {
    Effect::OnDisable();
    Clear();
}

} // namespace engine
