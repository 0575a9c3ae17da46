/*
 * Tests clips, curves and animators built from JSON, mostly by spawning a small figure, advancing
 * it by fixed steps and comparing its parts' local positions with values worked out by hand. Clips
 * that hold the arm at a known x let its position tell which states, blends and layers are at
 * work, and by how much.
 */
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

/// A clip that holds "Arm" that far along x.
std::string Holding(float x) {
    return fmt::format(R"("Clip": {{"Length": 0.2, "Tracks": {{"Arm": {{"Position": [{}, 0, 0]}}}}}})", x);
}

std::string Figure(const std::string& layers) {
    return R"({"children": [{"name": "Arm"}, {"name": "Leg"}], "Animator": {"Graph": {
        "Parameters": {"X": 0, "Y": 0, "Go": false}, "Layers": [)" +
           layers + "]}}}";
}

Vec3 PlaceOf(const Ref<SceneObject>& root, std::string_view name) {
    return root->Find(name)->GetTransform().LocalPosition();
}

} // namespace

TEST_F(Engine, ClipMovesPartsFromTheirRestPoseAndCallsOnce) {
    const auto root = Spawn(R"({"children": [{"name": "LegL", "position": [-1, 0, 0]}, {"name": "LegR"},
        {"name": "Lamp", "active": false}, {"name": "End", "active": false}],
        "AnimationPlayer": {"Clip": {"Ease": "Linear", "Mirror": 0, "Calls": [{"Do": {"show": "End"}}], "Tracks": {
            "LegL": {"Position": [[0, 0, 0], [2, 4, 0]], "Rotation": {"0": 0, "1": [0, 360, 0]}},
            "Lamp": {"Active": {"0": false, "0.5": true}}}}}})");
    // After 0.25 s LegL has gone a quarter of (2, 4, 0) from its rest at (-1, 0, 0). LegR has no
    // track of its own and gets the mirror image: x goes from 0 to -0.5, and the 90 degree turn
    // becomes -90, read as 270.
    Step(25, 0.01f);
    EXPECT_LT(glm::distance(PlaceOf(root, "LegL"), Vec3(-0.5, 1, 0)), 0.001);
    EXPECT_LT(glm::distance(PlaceOf(root, "LegR"), Vec3(-0.5, 1, 0)), 0.001);
    EXPECT_NEAR(root->Find("LegR")->GetTransform().LocalEuler().y, 270, 0.1);
    EXPECT_FALSE(root->Find("Lamp")->IsActive() || root->Find("End")->IsActive());
    RunFor(1);
    EXPECT_TRUE(root->Find("Lamp")->IsActive() && root->Find("End")->IsActive());
    EXPECT_FALSE(root->Get<AnimationPlayer>()->IsPlaying());
    EXPECT_EQ(PlaceOf(root, "LegL"), Vec3(1, 4, 0));
}

TEST(Curve, LoopsWithoutAJumpOrOvershoot) {
    const Curve curve = Curve::Read(Json::Parse(R"({"0.1": 0, "0.2": 9, "0.7": 10})"), Ease::Smooth, true);
    EXPECT_NEAR(curve.At(0).x, curve.At(1).x, 0.001);
    // Time 0 lies on the stretch from the key at 0.7 round to the one at 0.1; a curve that merely
    // held its first key there would give 0.
    EXPECT_GT(curve.At(0).x, 0.5);
    for (float time = 0; time < 1; time += 0.01f) EXPECT_NEAR(curve.At(time).x, 5, 5.001);
}

TEST_F(Engine, AnimatorBlendsByOneAndTwoParameters) {
    const auto root = Spawn(Figure(R"({"States": {"Move": {"Blend": ["X", "Y"], "Of": [{"At": [0, 0], )" + Holding(0) +
                                   R"(}, {"At": [1, 0], )" + Holding(10) + R"(}, {"At": [0, 1], "Blend": ["Go"], "Of": [
        {"At": 0, )" + Holding(100) +
                                   R"(}, {"At": 2, )" + Holding(200) + "}]}]}}}"));
    const auto animator = root->Get<Animator>();
    // Each row is X, Y, Go and the expected x. X = 5 is held to the outermost sample, 10; Y = 0.5
    // is halfway from 0 to 100; in the last row Go = 1 lies halfway between the inner 100 and 200.
    for (const Vec4& row : {Vec4(0.25, 0, 0, 2.5), Vec4(5, 0, 0, 10), Vec4(0, 0.5, 0, 50), Vec4(0, 1, 1, 150)}) {
        animator->SetFloat("X", row.x);
        animator->SetFloat("Y", row.y);
        animator->SetFloat("Go", row.z);
        Step();
        EXPECT_NEAR(PlaceOf(root, "Arm").x, row.w, 0.01);
    }
}

TEST_F(Engine, TriggerFadesToAStateRestartsItAndDoesNotLinger) {
    const auto root = Spawn(Figure(R"({"States": {"Rest": {}, "Act": {)" + Holding(10) + R"(}},
        "Transitions": [{"To": "Act", "When": ["Go", "X < 1"], "Fade": 0.04}, {"To": "Rest", "Fade": 0}]})"));
    const auto animator = root->Get<Animator>();
    animator->SetTrigger("Go");
    Step();
    EXPECT_NEAR(PlaceOf(root, "Arm").x, 5, 0.01);
    // One step made half of the 0.04 s fade, so a step is 0.02 s and the clip lasts ten. Without
    // the restart it would be over within the eight steps after the second trigger; five more then
    // pass its end, and the transition without a condition leads to Rest.
    Step(7);
    animator->SetTrigger("Go");
    Step(8);
    EXPECT_EQ(animator->StateName(), "Act");
    Step(5);
    EXPECT_EQ(PlaceOf(root, "Arm").x, 0);

    animator->SetFloat("X", 2);
    animator->SetTrigger("Go");
    // X = 2 fails `X < 1`, so the trigger goes unused in this step and must be gone when X would
    // allow it in the next.
    Step();
    animator->SetFloat("X", 0);
    Step();
    EXPECT_EQ(animator->StateName(), "Rest");
}

TEST_F(Engine, AnimatorLayersOverrideAddAndKeepToTheirMask) {
    const auto root = Spawn(Figure(R"({"States": {"A": {)" + Holding(10) + R"(}}}, {"Weight": 0, "States": {"B": {)" +
                                   Holding(20) + R"(}}}, {"Additive": true, "Mask": ["Arm"], "States": {"C": {"Clip":
        {"Tracks": {"Arm": {"Position": 1}, "Leg": {"Position": 1}}}}}})"));
    root->Get<Animator>()->SetLayerWeight(1, 0.5f);
    root->Get<Animator>()->SetLayerWeight(7, 1);
    Step();
    // The base gives 10, the second layer at half weight moves that halfway to 20, which is 15,
    // and the additive layer puts 1 on each axis. Its mask keeps it off Leg.
    EXPECT_EQ(PlaceOf(root, "Arm"), Vec3(16, 1, 1));
    EXPECT_EQ(PlaceOf(root, "Leg"), Vec3());
}

TEST_F(Engine, MistakesInAnimationsAreNamed) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"States": {"A": {"Clip": {"Tracks": {"Tail": {"Scale": 2}}}}}})", "Tail"},
        {R"({"States": {"A": {"Clip": {"Tracks": {"Arm": {"Size": 2}}}}}})", "Size"},
        {R"({"States": {"A": {"Clip": {"Tracks": {"Arm": {"Scale": {"1.5": 2}}}}}}})", "1.5"},
        {R"({"States": {"A": {}}, "Transitions": [{"To": "Nowhere"}]})", "Nowhere"},
        {R"({"States": {"A": {}}, "Transitions": [{"To": "A", "When": ["!Gone"]}]})", "Gone"},
    };
    // Each graph has one mistake, and spawning it must throw with the wrong name or key in the
    // message.
    for (const auto& mistake : cases)
        EXPECT_THAT([&] { Spawn(Figure(mistake.first)); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(mistake.second)));
}
