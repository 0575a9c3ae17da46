/*
 * Checks that clue points are placed within reach in each listed arena and that a dead player's
 * screen turns a body's data into the right wire text. The first suite runs once per arena name
 * and probes the physics world around the tagged objects. The second spawns one object from JSON
 * and changes the body's data between calls of Prepare.
 */
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "game/character/PlayerDNA.h"
#include "game/modes/mafia/screens/UI_DeadPlayerHelper.h"
#include "support/GameTest.h"

using namespace game;

class CluePoints : public support::GameTest, public testing::WithParamInterface<std::string> {};
using BodyScreen = support::GameTest;

TEST_P(CluePoints, FloatFreelyWithinReachOfAFloor) {
    // The parameter is a name prefix: "Village" loads "VillageScenery" and then "VillageClues".
    // Both prefabs have to exist, as the result of Find is dereferenced.
    for (const char* part : {"Scenery", "Clues"}) Instantiate(*Prefabs::Find(GetParam() + part));
    Step();
    const auto points = Scenes::FindTagged("Clue");
    // Without this count an arena with no tagged points would pass, since the loop below would
    // check nothing.
    EXPECT_GT(points.size(), 5u);
    for (const Ref<SceneObject>& point : points) {
        const Vec3 at = point->GetTransform().Position();
        SCOPED_TRACE(fmt::format("{} {} {}", at.x, at.y, at.z));
        // Nothing may lie within 0.3 of the point, while the ray down must hit something within
        // 1.5. A point sunk in a wall fails the first check, one above a gap the second.
        EXPECT_TRUE(Physics::OverlapSphere(at, 0.3f).empty());
        EXPECT_TRUE(Physics::RayCast({at, {0, -1, 0}}, 1.5f).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Arenas, CluePoints, testing::Values("Village", "Harbour", "Manor"));

TEST_F(BodyScreen, NamesOnlyWiresThatExist) {
    const auto object = Spawn(R"({"Text": {}, "DeadPlayer_Info": {"Enabled": false},
        "UI_DeadPlayer_BombWire": {"TextInfo": ".", "TextInfoForWire": ["bomb.red", "bomb.yellow"]}})");
    const auto entry = object->Get<UI_DeadPlayer_BombWire>();
    const auto body = object->Get<DeadPlayer_Info>();
    EXPECT_FALSE(entry->Prepare({}, *body));
    // The number counts from 0 into TextInfoForWire, so 1 picks "bomb.yellow", shown as "Yellow".
    // 9 is past the two entries and "!" is no number: Prepare still returns true, but the text is
    // empty.
    for (const auto& [token, text] : {std::pair{"PlantBomb 1", "Yellow"}, {"PlantBomb 9", ""}, {"PlantBomb !", ""}}) {
        // The "PlantBomb 0" in front would give the red wire, so the expected texts also show that
        // the later entry decides.
        body->AdditiveBodyData = {"PlantBomb 0", token};
        EXPECT_TRUE(entry->Prepare({}, *body));
        EXPECT_EQ(entry->ShowText, text);
    }
}
