/*
 * Poses one character through pitch, crouch, strafe and speed, with and without the pistol, and
 * compares the direction of its RifleCenter with the pitch asked for.
 */
#include "engine/animation/Animator.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using CharacterRig = support::EngineTest;

TEST_F(CharacterRig, PointsItsGunWhereItLooksHoweverItMoves) {
    const auto character = Spawn(R"({"extends": "CharacterMax"})");
    const auto animator = character->Get<Animator>();
    animator->SetLayerWeight(2, 1);
    for (const bool pistol : {false, true}) {
        // Pitch, crouch, strafe and forward speed.
        for (const Vec4& row :
             {Vec4(0), Vec4(45, 0, 0, 2), Vec4(-50, 1, 0, 0), Vec4(20, 1, 1, 0), Vec4(0, 0, -1, -1)}) {
            animator->SetBool("Pistol", pistol);
            // Pitch becomes a blend value around 0.1: 45 gives 0.85 and -50 gives about -0.73.
            animator->SetFloat("WeaponDegree", row.x / 60 + 0.1f);
            animator->SetFloat("Crouch", row.y);
            animator->SetFloat("Direction", row.z);
            animator->SetFloat("PlayerSpeed", row.w);
            // The same animator goes from row to row, so the previous pose needs time to blend
            // out.
            RunFor(0.6f);
            const Vec3 barrel = character->Find("RifleCenter")->GetTransform().Forward();
            EXPECT_LT(AngleBetween(barrel, FromEuler({-row.x, 0, 0}) * Axis::Forward), 8) << row.x;
        }
    }
}

} // namespace
