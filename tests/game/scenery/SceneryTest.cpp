/*
 * Spawns small objects from JSON and checks how scenery components move, scroll, turn, change
 * graphics settings and deal damage once the game is stepped. References inside the JSON are names
 * relative to the object, with "." for itself and ".." for its parent. Most expected values follow
 * from a speed multiplied by the time that was run.
 */
#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/Rect.h"
#include "game/character/Damager.h"
#include "game/scenery/MaterialAnimation.h"
#include "support/GameTest.h"

using namespace game;

using Scenery = support::GameTest;

TEST_F(Scenery, APlatformGoesThereAndBackWithPauses) {
    const auto platform = Spawn(R"({"AutoPosition": {"Movement": ".", "Normal": "A", "Target": "B", "TimeToMove": 1},
        "children": [{"name": "A"}, {"name": "B", "position": [4, 0, 0]}]})");
    // Compares exactly, so the platform has to land on its end points and not just near them. The
    // inner lambda copies x, which is gone once the outer call returns.
    const auto at = [&](float x) { return [=] { return platform->GetTransform().Position().x == x; }; };
    Step(2);
    ASSERT_TRUE(RunUntil(at(0)));
    ASSERT_TRUE(RunUntil(at(4)));
    // The platform must still be resting 0.8 after its arrival. The way back takes 1, so with the
    // limit of 1.5 below, the pause can last at most about 1.3.
    RunFor(0.8f);
    EXPECT_TRUE(at(4)());
    EXPECT_TRUE(RunUntil(at(0), 1.5f));
}

TEST_F(Scenery, SmallMoversTurnFollowAndGrow) {
    const auto root = Spawn(R"({"Rotator": {"rotate": ".", "Rotate": [0, 90, 0]}, "children": [
        {"name": "Arm", "position": [0, 0, 2], "StaticPosition": {"tr": "."}},
        {"name": "Shadow", "SyncTransform": {"tr": ".", "Target": "Arm"}},
        {"name": "Fan", "AutoRotation": {"tr": ".", "Rotation": [0, 0, 45]}},
        {"name": "Needle", "RotationTest": {"MyTransform": ".", "Parrent": "..", "StaticParrent": "Arm"}},
        {"name": "Cloud", "ScaleAnimation": {"TRForScale": "."}}]})");
    const auto part = [&](const char* name) -> Transform& { return root->Find(name)->GetTransform(); };
    // At 90 degrees a second the root makes a quarter turn, which carries the arm from z = 2 to x
    // = 2. The arm keeps its own facing, the shadow follows its position, and the needle takes on
    // the turn.
    RunFor(1);
    EXPECT_NEAR(part("Shadow").Position().x, 2, 0.05);
    EXPECT_LT(AngleBetween(part("Arm").Forward(), Axis::Forward), 0.1);
    EXPECT_NEAR(ToEuler(part("Fan").LocalRotation()).z, 45, 2);
    EXPECT_NEAR(part("Needle").Euler().y, 90, 3);
    EXPECT_EQ(part("Cloud").LocalScale(), Vec3(1));
    RunFor(70);
    EXPECT_EQ(part("Cloud").LocalScale(), Vec3(1.13f));
}

TEST_F(Scenery, OneFlipBookRunsForEachMaterial) {
    const char* book = R"({"MaterialAnimation": {"material": "Water", "uvTieX": 4, "uvTieY": 2}})";
    const auto first = Spawn(book)->Get<MaterialAnimation>();
    // Both objects use the same material. Two running animations would both write its one offset,
    // so the second switches itself off.
    EXPECT_FALSE(Spawn(book)->Get<MaterialAnimation>()->IsEnabled());
    RunUntil([] { return Time::SinceSceneLoad() > 0.53; });
    // With four columns each picture is 0.25 wide, so this is the second column of the first row.
    EXPECT_EQ(first->material->TextureOffset, Vec2(0.25f, 0));
}

TEST_F(Scenery, TheDetailFromBeforeAllOverridesComesBack) {
    const GraphicsSettings before = Graphics::Settings();
    Spawn(R"({"SceneColorCorrection": {"Containers": [{"OverrideLod": true, "SceneLOD": 3}]}})");
    // Replaces the 3 set by the first override. The empty container after the Android one must not
    // undo the 4.
    Spawn(
        R"({"SceneColorCorrection": {"Containers": [{"OverrideLod": true, "SceneLOD": 4, "Platform": "Android"}, {}]}})");
    EXPECT_EQ(Graphics::Settings().LodBias, 4);
    // A correction without containers brings back the value from before the first override, not
    // the 3 that the second one found.
    Spawn(R"({"SceneColorCorrection": {}})");
    EXPECT_EQ(Graphics::Settings().LodBias, before.LodBias);
    // The settings are shared beyond this test, so they are put back by hand.
    Graphics::Settings() = before;
}

TEST_F(Scenery, FollowersFindACameraThatComesLater) {
    // Neither follower finds a camera at its first step, so both have to keep looking for one.
    const auto sky = Spawn(R"({"AttachToCamera": {"Transformate": "."}})");
    const auto sign = Spawn(R"({"FaceToCamera": {"tr": ".", "Lock": "LockX"}})");
    Step();
    Spawn(R"({"tag": "MainCamera", "Camera": {}, "position": [5, 3, 0]})");
    Step(2);
    EXPECT_EQ(sky->GetTransform().Position(), Vec3(5, 3, 0));
    // The camera is 5 to the side and 3 up. With LockX the height is left out, and the sign looks
    // level along x instead of tilting upwards.
    EXPECT_LT(AngleBetween(sign->GetTransform().Forward(), Axis::Right), 0.1);
}

TEST_F(Scenery, TextsAndTexturesScroll) {
    const auto ticker = Spawn(R"({"Rect": {}, "UI_ContinuousText": {"rect": ".", "ScrollSpeed": 25},
        "UI_SetSize": {"SetToThis": ".", "AnchorPosition": [-200.5, 0], "SizeDelta": [300, 40]}})");
    const auto belt = Spawn(R"({"ModelRenderer": {"Model": "Crate"},
        "MaterialOffsetAnimation": {"Render": ["."], "SpeedVector": [2, 0]}})");
    Step();
    // The text starts so far to the left that it wraps round by its width in the first step:
    // -200.5 + 300 is 99.5, and one step of scrolling takes off the rest.
    EXPECT_NEAR(ticker->Get<Rect>()->Offset.x, 99, 0.01);
    EXPECT_NEAR(belt->Get<ModelRenderer>()->MaterialAt()->TextureOffset.x, 2 * FrameLength, 1e-4);
    EXPECT_EQ(belt->Get<ModelRenderer>()->Model->Materials.front()->TextureOffset, Vec2()) << "other crates keep still";
}

TEST_F(Scenery, ADeathTriggerHurtsWhatFallsInOnce) {
    Spawn(R"({"BoxCollider": {"Size": [4, 1, 4], "IsTrigger": true}, "DeathTrigger": {}})");
    const auto crate = Spawn(R"({"position": [0, 2, 0], "BoxCollider": {"Size": [1, 1, 1]}, "RigidBody": {},
        "Damager": {"Health": 2500}})");
    RunFor(2);
    // The crate touches the trigger for more than one step but loses 1000 a single time.
    EXPECT_EQ(crate->Get<Damager>()->Health, 1500);
}

TEST_F(Scenery, AHitOnAPartCountsAgainstTheWhole) {
    const auto cart = Spawn(R"({"Damager": {}, "children": [
        {"name": "Wheel", "position": [5, 0, 0], "ToDamager": {"MainDamager": ".."}}, {"name": "Flag"}]})");
    EXPECT_EQ(Damager::Of(*cart->Find("Wheel")), cart->Get<Damager>());
    // The flag is also a child of the cart, but it has no ToDamager. Being below a Damager is not
    // enough to pass hits on.
    EXPECT_FALSE(Damager::Of(*cart->Find("Flag")));
}

TEST_F(Scenery, AStoredShaderDetailIsAppliedAndAnUnsetOneIsNot) {
    const int usual = Graphics::Settings().ShaderDetail;
    Spawn(R"({"CpuChecker": {}})");
    // With nothing stored the detail must stay as it was, and a missing value must not be applied
    // as 0.
    EXPECT_EQ(Graphics::Settings().ShaderDetail, usual);
    Preferences::SetInt("ShaderLOD", 150);
    Spawn(R"({"CpuChecker": {}})");
    EXPECT_EQ(Graphics::Settings().ShaderDetail, 150);
}
