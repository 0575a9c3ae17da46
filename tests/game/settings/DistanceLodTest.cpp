/*
 * Checks that lamps, models and groups are switched by their distance to the main camera. Each
 * test spawns its objects, sets the distance and runs the game for a short while, because the
 * components need some time to notice a change. The tests for generated groups first wait until
 * the groups have been built.
 */
#include "game/settings/performance/DistanceLod.h"

#include "support/GameTest.h"

namespace {

using namespace game;

using DistanceLod = support::GameTest;

TEST_F(DistanceLod, ALampGoesOutAtSeventyMetres) {
    const Ref<SceneObject> camera = Spawn(R"({"tag": "MainCamera", "Camera": {}})");
    const Ref<Light> lamp = Spawn(R"({"Light": {}, "LightLod": {"myLight": "."}})")->Get<Light>();
    // The limit itself counts as too far: at 70 the lamp is off, at 69 on. Going from far to near
    // also shows that a lamp that went out comes back.
    for (const auto& [distance, on] : {std::pair{70.0f, false}, {69.0f, true}}) {
        camera->GetTransform().SetPosition({distance, 0, 0});
        RunFor(0.2f);
        EXPECT_EQ(lamp->IsEnabled(), on) << distance;
    }
}

TEST_F(DistanceLod, EachGeneratorGroupsOnlyItsOwnModelsAndLeaves) {
    // The inner object lies below the outer one but has its own generator. If the outer generator
    // took its model too, one renderer would be switched by two groups.
    const Ref<SceneObject> outer = Spawn(R"({"LodGenerator": {"Containers": [{}]}, "children": [
        {"name": "Own", "ModelRenderer": {"Model": "Crate"}},
        {"name": "Inner", "ModelRenderer": {"Model": "Crate"}, "LodGenerator": {"Containers": [{}]}}]})");
    // Its one container is meant for another platform, so this generator must finish without
    // making a group.
    const Ref<SceneObject> foreign = Spawn(R"({"LodGenerator": {"Containers": [{"Platform": "Ios"}]}})");
    // A generator removes itself when its work is done, so none being left means that all three
    // have finished.
    ASSERT_TRUE(RunUntil([] { return !Scenes::FindFirst<LodGenerator>(); }));
    const auto grouped = [](Ref<SceneObject> object) { return object->Get<LodGroup>()->Levels.at(0).Renderers; };
    EXPECT_THAT(grouped(outer), testing::ElementsAre(outer->Find("Own")->Get<ModelRenderer>()));
    EXPECT_THAT(grouped(outer->Find("Inner")), testing::ElementsAre(outer->Find("Inner")->Get<ModelRenderer>()));
    EXPECT_FALSE(foreign->Get<LodGroup>());
}

TEST_F(DistanceLod, AnAmmunitionBoxIsLeftOutOnlyWhenItIsASpeck) {
    const Ref<SceneObject> camera = Spawn(R"({"tag": "MainCamera", "Camera": {}})");
    // The null takes away the prefab's RigidBody, so the box can't fall and change the distance.
    const Ref<SceneObject> box = Spawn(R"({"extends": "AMM_Ammo", "RigidBody": null})");
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(box->Get<LodGroup>()); }));
    for (const auto& [distance, shown] : {std::pair{150.0f, false}, {60.0f, true}}) {
        camera->GetTransform().SetPosition({distance, 0, 0});
        RunFor(0.1f);
        EXPECT_EQ(box->Get<ModelRenderer>()->IsShown(), shown) << distance;
    }
}

TEST_F(DistanceLod, AGroupIsMeasuredAgainOnlyAfterItHasMoved) {
    Spawn(R"({"tag": "MainCamera", "Camera": {}, "position": [0, 0, -200]})");
    const Ref<SceneObject> crate = Spawn(R"({"ModelRenderer": {"Model": "Crate"},
        "LodGroup": {"Levels": [{"Renderers": ["."]}]}, "LodRecalculate": {"Lod": ".", "tr": "."}})");
    Step();
    // The crate was measured at its first size. Growing it twentyfold without moving it leaves
    // that measure in use, so from 200 away it stays hidden.
    crate->GetTransform().SetLocalScale(Vec3(20));
    RunFor(1.1f);
    EXPECT_FALSE(crate->Get<ModelRenderer>()->IsShown());
    // A shift of 1 hardly changes the distance, but it makes the group measure itself again. With
    // the new size the crate is large enough to be shown.
    crate->GetTransform().SetPosition({1, 0, 0});
    RunFor(1.1f);
    EXPECT_TRUE(crate->Get<ModelRenderer>()->IsShown());
}

} // namespace
