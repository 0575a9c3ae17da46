/*
 * Checks map content: spawn points must offer standing room on firm ground, and the views placed
 * in a scene need distinct ids. The spawn test puts one map at a time into the physics world,
 * where FaultAt probes each point with casts. The id test reads built templates without
 * instantiating them.
 */
#include "engine/physics/Physics.h"
#include "game/character/Layers.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"
#include "support/GameTest.h"

#include <numbers>
#include <set>

namespace {

using namespace game;

// The probe is a capsule 2 high and 1 wide, with the tested point at its middle.
constexpr float Radius = 0.5f;
constexpr float HalfHeight = 1;
constexpr float LongestDrop = 0.3f;

/// Casts see only a mesh's surface, so this sums the solid angles of its triangles: a full turn means inside.
bool Encloses(const Collider& collider, Vec3 point) {
    const ColliderShape shape = collider.Shape();
    if (!shape.Triangles) return false;
    const TriangleList mesh = shape.Triangles();
    const Vec3 local = collider.GetTransform().PointToLocal(point);
    double angle = 0;
    for (std::size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto corner = [&](std::size_t n) { return Normalized(mesh.Points[mesh.Indices[i + n]] - local); };
        const Vec3 a = corner(0), b = corner(1), c = corner(2);
        // The arc tangent is half of a triangle's solid angle, so a closed mesh sums to 2 pi
        // around an inside point and to 0 around an outside one. The sign depends on the winding,
        // hence the abs below, and the limit of 1.5 pi tolerates small gaps.
        angle += std::atan2(glm::dot(a, glm::cross(b, c)), 1 + glm::dot(a, b) + glm::dot(b, c) + glm::dot(c, a));
    }
    return std::abs(angle) > 1.5 * std::numbers::pi;
}

class Maps : public support::GameTest {
protected:
    // A set, so a map shared by several modes is tested once.
    static std::set<std::string> InTheCatalogue() {
        std::set<std::string> names;
        for (const auto& mode : Virtual::Gamemodes())
            for (const GamemodeMapDB& map : mode->Maps) names.insert(map.GlobalName);
        return names;
    }

    /// What is wrong with standing there; empty when nothing is.
    static std::string FaultAt(Vec3 middle) {
        const QueryFilter solid(Physics::LayersTouching(Layers::LocalPlayer), Triggers::Ignore);
        const Vec3 toCap = Axis::Up * (HalfHeight - Radius);
        // A cast over distance 0 is an overlap test. The cap centres lie 1 - 0.5 = 0.5 above and
        // below the middle.
        const auto touched = Physics::CapsuleCastAll({middle - toCap, Axis::Up}, middle + toCap, Radius, 0, solid);
        if (!touched.empty()) return "reaches into " + touched.front().Object().Path();
        // A capsule wholly inside a large mesh touches no surface. Such a mesh must have surface
        // overhead, so the upward ray collects the candidates.
        for (const Hit& above : Physics::RayCastAll({middle, Axis::Up}, 1000, solid))
            if (Encloses(*above.Collider, middle)) return "is inside " + above.Object().Path();
        return Physics::RayCast({middle, -Axis::Up}, HalfHeight + LongestDrop, solid) ? "" : "has no ground under it";
    }
};

TEST_F(Maps, EverySpawnPointStandsOnGroundAndInsideNothing) {
    for (const std::string& name : InTheCatalogue()) {
        const auto original = Scenes::BuildTemplate(name);
        // Switched off in the template, so the copy starts with its loader inactive.
        original->GetInChildren<MainModeLoad>()->Object().SetActive(false);
        const Ref<SceneObject> map = Instantiate(*original);
        const auto points = map->GetAllInChildren<SpawnPointIndificator>();
        EXPECT_FALSE(points.empty()) << name;
        for (const auto& point : points) {
            const Vec3 at = point->tr ? point->tr->Position() : point->GetTransform().Position();
            EXPECT_EQ(FaultAt(at), "") << name << ", the point at " << at.x << ", " << at.y << ", " << at.z;
        }
        // Otherwise this map's colliders would meet the casts for the next one.
        map->SetActive(false);
    }
}

TEST_F(Maps, PlacedViewsHaveDistinctIDs) {
    for (const std::string& name : Content::Names("scenes")) {
        const auto scene = Scenes::BuildTemplate(name);
        // Holding 0 from the start makes a view with that id fail like a duplicate.
        std::set<std::uint64_t> taken{0};
        for (const auto& view : scene->GetAllInChildren<VelmoraSyncView>(Search::IncludeInactive))
            EXPECT_TRUE(taken.insert(view->UniqueSceneViewID).second)
                << view->Object().Path() << " has the UniqueSceneViewID " << view->UniqueSceneViewID;
    }
}

} // namespace
