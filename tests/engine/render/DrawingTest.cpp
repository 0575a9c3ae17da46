/*
 * Draws scenes and checks the pixels, the draw and triangle counts, and the state of the objects.
 * Tests that need pixels call UseDrawing first, spawn a camera and objects, then look at single
 * points through SeenAt or at a whole captured Bitmap. Unlit cubes give exact colours, and since a
 * cube has 12 triangles, the counts in Graphics::LastFrame tell what was drawn. Capturing draws a
 * frame of its own, so LastFrame then speaks of that frame and not of the last Step.
 */
#include "core/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/effects/ParticleEmitter.h"
#include "engine/render/effects/PolyLine.h"
#include "support/EngineTest.h"

#include <GLES3/gl3.h>

using namespace engine;

namespace {

const glm::ivec3 Black{0}, Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255};
constexpr const char* PlainCamera = R"({"tag": "MainCamera", "Camera": {"Background": "Nothing"}})";

/// An unlit cube whose colour is the slot "Paint".
Ref<ModelRenderer> Cube(Vec3 position, Color color) {
    const Json recipe = Json::Parse(R"({"ModelRenderer": {"Model":
        {"Slots": {"Paint": "#ffffff"}, "Parts": [{"box": 1, "color": "Paint", "glow": 1}]}}})");
    const Ref<ModelRenderer> cube = InstantiateFromJson(recipe, {position})->Get<ModelRenderer>();
    cube->SetColor("Paint", color);
    return cube;
}

/// The colour on the screen where the main camera sees that point.
glm::ivec3 SeenAt(Vec3 point) {
    // Needs a main camera and a point in front of it that lies on the screen. The conversion cuts
    // off fractions of a pixel, so points are best chosen away from edges.
    const glm::ivec3 pixel(Camera::Main()->WorldToScreen(point));
    return glm::ivec3(Renderer::Current().Capture().At(pixel.x, pixel.y));
}

int CountPixels(const Bitmap& bitmap, const std::function<bool(Rgba)>& test) {
    return static_cast<int>(std::count_if(bitmap.Data(), bitmap.Data() + bitmap.Size().x * bitmap.Size().y, test));
}

} // namespace

TEST_F(Engine, ScreenPointsAndRaysAgree) {
    const auto camera =
        Spawn(R"({"position": [1, 2, 3], "rotation": 90, "Camera": {"FieldOfView": 90}})")->Get<Camera>();
    // Facing +x, the right hand points to -z.
    const Vec3 point(11, 7, -2);
    const Vec3 screen = camera->WorldToScreen(point);
    // Seen from the camera, the point is 10 ahead, 5 up and 5 to the right. With a field of view
    // of 90 degrees, half the screen height of 360 pixels spans 10 units at that depth, so 5 units
    // make 180 pixels from the middle at 640, 360. The third number is the depth.
    EXPECT_LT(glm::distance(screen, Vec3(640 + 180, 360 + 180, 10)), 0.01f);
    const Ray ray = camera->ScreenRay(Vec2(screen));
    EXPECT_LT(glm::distance(ray.At(glm::distance(ray.Origin, point)), point), 0.001f);
    // Six units behind the camera, which shows as a negative depth.
    EXPECT_LT(camera->WorldToScreen({-5, 2, 3}).z, 0);
    // This camera has no MainCamera tag.
    EXPECT_FALSE(Camera::Main());
}

TEST_F(Engine, BatchedModelsFollowEveryChange) {
    UseDrawing();
    Spawn(PlainCamera);
    const Vec3 left(-2, 1, 6), right(2, -1, 6);
    // Each change is made to the red cube on the left, paired with the colour that must then be
    // seen in its place. Black means that the cube is gone from there or has turned black itself.
    const std::pair<std::function<void(ModelRenderer&)>, glm::ivec3> changes[] = {
        {[](ModelRenderer&) {}, Red},
        {[](ModelRenderer& cube) {
             cube.SetColor("Paint", {0, 1, 0});
         },
         Green},
        {[](ModelRenderer& cube) {
             cube.Tint = {0, 0, 0};
         },
         Black},
        {[](ModelRenderer& cube) {
             cube.OwnMaterial().Color = {0, 0, 0};
         },
         Black},
        {[](ModelRenderer& cube) { cube.Shadows = ShadowCasting::Only; }, Black},
        {[](ModelRenderer& cube) {
             cube.GetTransform().SetPosition({0, 0, 9});
         },
         Black},
        {[](ModelRenderer& cube) {
             cube.GetTransform().SetLocalScale({-1, 1, 1});
         },
         Red},
        {[](ModelRenderer& cube) { cube.Object().SetActive(false); }, Black},
        {[](ModelRenderer& cube) { cube.Object().Destroy(); }, Black},
    };
    Cube(right, {0, 0, 1});
    for (const auto& [change, expected] : changes) {
        const Ref<ModelRenderer> cube = Cube(left, {1, 0, 0});
        // Enough frames for the new cube to count as still and share one draw with the blue one.
        // The change then has to take effect within a single frame and leave the neighbour as it
        // was.
        Step(40);
        EXPECT_EQ(Graphics::LastFrame().Draws, 1);
        change(*cube);
        Step();
        EXPECT_EQ(SeenAt(left), expected);
        EXPECT_EQ(SeenAt(right), Blue);
        // Empty when the change has destroyed the cube.
        if (cube) cube->Object().Destroy();
    }
}

TEST_F(Engine, MovingPartsAreDrawnOnceForAllThatWearThemAndLookAsWhenStill) {
    UseDrawing();
    Spawn(R"({"tag": "MainCamera", "position": [0, 2, -4], "rotation": [10, 0, 0], "Camera": {}})");
    Spawn(R"({"rotation": [50, 30, 0], "Light": {"Kind": "Sun", "Intensity": 0.8}})");
    Spawn(R"({"position": [1, 2, -1], "Light": {"Range": 4}})");
    Spawn(R"({"ModelRenderer": {"Tint": "#808080", "Model": {"Parts": [{"box": [[-60, -1, -60], [60, 0, 60]]}]}}})");
    // Turned about every axis, tinted, with a slot of its own and one left as it is.
    const Json figure = Json::Parse(R"({"rotation": [10, 40, 20], "ModelRenderer": {"Tint": "#e0f0ff", "Model": {
        "Slots": {"Top": "#ff0000", "Bottom": "#2040ff"},
        "Parts": [{"box": [1, 0.8, 0.6], "at": [0, 0.4, 0], "color": "Bottom"},
                  {"cylinder": [0.4, 0.8], "at": [0, 0.8, 0], "color": "Top"}, {"box": 0.3, "at": [0, 1.4, 0]}]}}})");
    const auto spawnFigure = [&](Vec3 at) {
        const Ref<ModelRenderer> made = InstantiateFromJson(figure, {at})->Get<ModelRenderer>();
        made->SetColor("Top", {0.2f, 0.9f, 0.3f});
        return made;
    };
    const Ref<ModelRenderer> first = spawnFigure({0, 0.5f, 1});
    // Lets the figure settle, so that the first picture shows it drawn as a still model.
    Step(40);
    const Bitmap still = Renderer::Current().Capture();

    // Moved away and back: the same place, drawn as a moving part.
    first->GetTransform().SetPosition({0, 1, 1});
    Step();
    first->GetTransform().SetPosition({0, 0.5f, 1});
    Step();
    const Bitmap moving = Renderer::Current().Capture();
    const int draws = Graphics::LastFrame().Draws;
    int differing = 0;
    for (int y = 0; y < still.Size().y; ++y)
        for (int x = 0; x < still.Size().x; ++x)
            differing += glm::any(
                glm::greaterThan(glm::abs(glm::ivec4(still.At(x, y)) - glm::ivec4(moving.At(x, y))), glm::ivec4(6)));
    EXPECT_LT(differing, 8);

    // More of them, each in a neighbourhood of its own, cost no more draws.
    for (const float x : {-36.0f, -12.0f, 12.0f, 36.0f}) spawnFigure({x, 0.5f, 40});
    Step();
    EXPECT_EQ(Graphics::LastFrame().Draws, draws);
}

TEST_F(Engine, CamerasDrawTheirLayersInOrderAndSkipWhatIsOutOfView) {
    UseDrawing();
    // Order 1 makes this camera draw after the main one, though it is spawned first.
    Spawn(R"({"Camera": {"Order": 1, "Background": "Nothing", "Mask": [8]}})");
    Spawn(R"({"tag": "MainCamera", "Camera": {"Background": "Nothing", "Mask": [0]}})");
    Cube({0, 0, 3}, {1, 0, 0});
    Cube({0, 0, 9}, {0, 1, 0})->Object().SetLayer(8);
    Cube({3, 0, 6}, {0, 0, 1})->Object().SetLayer(12);
    Cube({0, 0, -50}, {});
    // Behind the camera, in the same neighbourhood and so the same batch as the red one.
    Cube({0, 0, -4}, {});
    // Green stands behind red but is drawn by the later camera, so it covers red in the middle.
    // Beside it red still shows, because the later camera does not clear the picture.
    EXPECT_EQ(SeenAt({0, 0, 9}), Green);
    EXPECT_EQ(SeenAt({0.4f, 0, 3}), Red);
    // Layer 12 is in neither mask.
    EXPECT_EQ(SeenAt({3, 0, 6}), Black);
    // The red and the green cube with 12 triangles each; the two behind the cameras add none.
    EXPECT_EQ(Graphics::LastFrame().Triangles, 24);
}

TEST_F(Engine, ShadowsComeOnlyFromWhatCanShadeTheView) {
    UseDrawing();
    // Looking straight down at the ground, which is lit from above and behind.
    Spawn(R"({"tag": "MainCamera", "position": [0, 6, 0], "rotation": [90, 0, 0], "Camera": {}})");
    Spawn(R"({"rotation": [45, 0, 0], "Light": {"Kind": "Sun", "Intensity": 0.8}})");
    Spawn(R"({"ModelRenderer": {"Tint": "#808080", "Model": {"Parts": [{"box": [[-20, -1, -20], [20, 0, 20]]}]}}})");
    // How much darker the origin is than open ground at x 2. Both points are captured within the
    // same state, so the common light drops out.
    const auto darkening = [&] { return SeenAt({2, 0, 0}).r - SeenAt({}).r; };
    EXPECT_LE(std::abs(darkening()), 1);
    const int lit = Graphics::LastFrame().Triangles;

    // Out of view, but its shadow falls on the middle of it.
    Cube({0, 4, -4}, {})->Shadows = ShadowCasting::Only;
    EXPECT_GT(darkening(), 40);
    const int shaded = Graphics::LastFrame().Triangles;
    // The caster is drawn once, into the shadow map.
    EXPECT_EQ(shaded, lit + 12);
    // Out of view, with a shadow that falls out of view too: the shadow map does without it.
    Cube({0, 4, 8}, {})->Shadows = ShadowCasting::Only;
    EXPECT_GT(darkening(), 40);
    EXPECT_EQ(Graphics::LastFrame().Triangles, shaded);
}

TEST_F(Engine, StillShadowsAreDrawnAgainOnlyWhenTheViewLeavesThemOrTheSunTurns) {
    UseDrawing();
    // Looking down at the ground, where the cube's shadow falls on the origin.
    const auto camera =
        Spawn(R"({"tag": "MainCamera", "position": [0, 6, 0], "rotation": [90, 0, 0], "Camera": {}})")->Get<Camera>();
    const auto sun = Spawn(R"({"rotation": [45, 0, 0], "Light": {"Kind": "Sun", "Intensity": 0.8}})");
    Spawn(R"({"ModelRenderer": {"Tint": "#808080", "Model": {"Parts": [{"box": [[-40, -1, -40], [40, 0, 40]]}]}}})");
    const Ref<ModelRenderer> cube = Cube({0, 4, -4}, {});
    cube->Shadows = ShadowCasting::Only;
    const auto darkening = [&] { return SeenAt({2, 0, 0}).r - SeenAt({}).r; };
    // What the shadow maps took beyond the ground's 12 triangles in view: the still casters, when drawn again.
    const auto shadowTriangles = [&] {
        // The Step comes first because a SeenAt before it may already have brought the shadow map
        // up to date.
        Step();
        return Graphics::LastFrame().Triangles - 12;
    };
    // After these frames the casters count as still, and their map is kept instead of being drawn
    // in each frame.
    Step(40);
    EXPECT_EQ(shadowTriangles(), 0);
    EXPECT_GT(darkening(), 40);

    // Drawn is the number of triangles expected in the shadow map in the frame after Change: 24
    // for the ground and the cube together, or 0 when the kept map still serves.
    struct Move {
        std::function<void()> Change;
        int Drawn;
        bool ShadowInView;
    };
    const Move moves[] = {
        // Within the still map, whose copy follows the view: the shadow stays where it falls.
        {[&] {
             camera->GetTransform().SetPosition({3, 6, 0});
         },
         0, true},
        {[&] {
             camera->GetTransform().SetPosition({0, 4, 1});
         },
         0, true},
        {[&] {
             camera->GetTransform().SetEuler({90, 180, 0});
         },
         0, true},
        // Past its margin, which is wider for a view straight down, and back.
        {[&] {
             camera->GetTransform().SetPosition({40, 6, 0});
         },
         24, false},
        {[&] {
             camera->GetTransform().SetPosition({0, 6, 0});
         },
         24, true},
        {[&] {
             // At 46 degrees the shadow falls 4 / tan 46 = 3.86 beyond the cube, at z -0.14, so it
             // still covers the origin.
             sun->GetTransform().SetEuler({46, 0, 0});
         },
         24, true},
        {[&] { Graphics::Settings().ShadowDistance = 30; }, 24, true},
    };
    for (const Move& move : moves) {
        move.Change();
        EXPECT_EQ(shadowTriangles(), move.Drawn);
        // One frame is enough to renew the map, and the next has to use it again.
        EXPECT_EQ(shadowTriangles(), 0);
        if (move.ShadowInView) {
            EXPECT_GT(darkening(), 40);
        }
    }
    // A still caster that moves takes its shadow along, and keeps it there once it has stood still again.
    const auto darkeningAt = [&](Vec3 spot) { return SeenAt({2, 0, 0}).r - SeenAt(spot).r; };
    cube->GetTransform().SetPosition({-2, 4, -4});
    // Checked right after the move, and again after 200 frames, when the cube has gone back to
    // being a still caster. In both cases the old place has to be lit.
    for (const int frames : {1, 200}) {
        Step(frames);
        EXPECT_LE(std::abs(darkening()), 1);
        EXPECT_GT(darkeningAt({-2, 0, 0}), 40);
    }
    EXPECT_EQ(shadowTriangles(), 0);
    // A still caster that goes takes its shadow with it.
    cube->Object().Destroy();
    Step();
    // The map is drawn once more with the ground alone.
    EXPECT_EQ(shadowTriangles(), 12);
    EXPECT_LE(std::abs(darkening()), 1);
}

TEST_F(Engine, ShadowsAndLampsFollowTheSettings) {
    UseDrawing();
    Spawn(R"({"tag": "MainCamera", "position": [0, 5, -5], "rotation": [45, 0, 0], "Camera": {}})");
    Spawn(R"({"rotation": [90, 0, 0], "Light": {"Kind": "Sun", "Intensity": 0.8}})");
    Spawn(R"({"ModelRenderer": {"Tint": "#808080", "Model": {"Parts": [{"box": [[-20, -1, -20], [20, 0, 20]]}]}}})");
    // The sun is straight overhead here, so the shadow lies right below the cube, at the origin.
    Cube({0, 3, 0}, {})->Shadows = ShadowCasting::Only;
    const Vec3 open(3, 0, 0);
    const auto darkening = [&] { return SeenAt(open).r - SeenAt({}).r; };
    EXPECT_GT(darkening(), 60);
    Graphics::Settings() = {.Shadows = ShadowQuality::Hard, .ShadowCascades = 2};
    Graphics::WarmUp();
    EXPECT_GT(darkening(), 60);
    // The origin is about 7.1 from the camera, beyond the new distance, so it gets no shadow.
    Graphics::Settings().ShadowDistance = 3;
    EXPECT_EQ(darkening(), 0);
    Graphics::Settings() = {.Shadows = ShadowQuality::Off};
    EXPECT_EQ(darkening(), 0);

    const int unlit = SeenAt(open).r;
    Spawn(R"({"position": [3, 1, 0], "Light": {"Range": 3}})");
    EXPECT_GT(SeenAt(open).r, unlit + 40);
    // This point is about 6.1 from the lamp, which reaches only 3, so its colour must not change
    // at all.
    EXPECT_EQ(SeenAt({-3, 0, 0}).r, unlit);
}

TEST_F(Engine, AntialiasingSmoothsEdges) {
    UseDrawing();
    Spawn(PlainCamera);
    // Turned a little, so that the edges run at a slant across the pixels.
    Cube({0, 0, 4}, {})->GetTransform().Rotate({0, 0, 20});
    // The remainder is 0 for 0 and for 255, so this counts the values in between, which only a
    // smoothed edge can have.
    const auto greys = [] { return CountPixels(Renderer::Current().Capture(), [](Rgba p) { return p.r % 255 != 0; }); };
    EXPECT_EQ(greys(), 0);
    Graphics::Settings().Antialiasing = 8;
    EXPECT_GT(greys(), 100);
}

TEST_F(Engine, GlassBlendsAndFogHides) {
    UseDrawing();
    Spawn(PlainCamera);
    Spawn(R"({"Environment": {"Horizon": "#00ff00", "FogStart": 10, "FogEnd": 20}})");
    Cube({0, 0, 3}, {0, 0, 1, 0.5f})->OwnMaterial().Blend = Blending::Alpha;
    Cube({0, 0, 6}, {1, 0, 0});
    Cube({12, 0, 22}, {1, 0, 0});
    // Half blue over half red. The red cube is nearer than the start of the fog at 10, so the fog
    // does not tint it.
    EXPECT_LT(glm::distance(Vec3(SeenAt({0, 0, 6})), Vec3(128, 0, 128)), 3);
    // Beyond the end of the fog at 20 only the colour of the horizon is left.
    EXPECT_EQ(SeenAt({12, 0, 22}), Green);
}

TEST_F(Engine, DetailGroupsSwitchByScreenHeight) {
    const auto camera = Spawn(PlainCamera);
    const auto fine = Cube({}, {}), coarse = Cube({}, {});
    const auto group = fine->Object().Add<LodGroup>();
    // Each level holds down to its share of the screen height. The height falls as 1 / distance
    // and passes 0.1 between 8 and 9, so at 50 it is between 0.016 and 0.018, which is below both
    // levels.
    group->Levels = {{0.1f, {fine}}, {0.02f, {coarse}}};
    const auto shownFrom = [&](float distance) {
        camera->GetTransform().SetPosition({0, 0, -distance});
        Step();
        return std::pair(fine->IsShown(), coarse->IsShown());
    };
    EXPECT_EQ(shownFrom(8), std::pair(true, false));
    EXPECT_EQ(shownFrom(9), std::pair(false, true));
    EXPECT_EQ(shownFrom(50), std::pair(false, false));
    Graphics::Settings().LodBias = 2;
    // A bias of 2 doubles that height to at least 0.032, enough for the coarse level but not for
    // the fine one.
    EXPECT_EQ(shownFrom(50), std::pair(false, true));
}

TEST_F(Engine, TerrainDetailsThinOutAndEndAtTheirDistance) {
    UseDrawing();
    Spawn(PlainCamera);
    const auto terrain = Spawn(R"({"position": [0, -5, 60], "Terrain": {"Model": {"Parts": [{"terrain": 20}]},
        "Details": [{"Model": {"Parts": [{"box": 1}]}, "Density": 20}], "DetailDistance": 20}})")
                             ->Get<Terrain>();
    const auto boxes = [&] {
        constexpr int GroundTriangles = 128;
        Step();
        // What the ground does not account for is boxes of 12 triangles each.
        return (Graphics::LastFrame().Triangles - GroundTriangles) / 12;
    };
    // The terrain begins at z 50, so all of it is beyond a detail distance of 20.
    EXPECT_EQ(boxes(), 0);
    terrain->DetailDistance = 100;
    EXPECT_NEAR(boxes(), 80, 15);
    terrain->DetailDensity = 0.25f;
    // A quarter of the 80 boxes from before. The margins are wide because the count need not come
    // out exactly.
    EXPECT_NEAR(boxes(), 20, 10);
}

TEST_F(Engine, ParticlesBurstStreamAndEnd) {
    const auto emitter = Spawn(R"({"ParticleEmitter": {"DestroyWhenDone": true, "PlayOnEnable": false,
        "Particles": {"Burst": 5, "Life": 0.5, "With": [{"Rate": 10, "Life": 2}]}}})")
                             ->Get<ParticleEmitter>();
    Step(2);
    // The emitter has not played yet, so DestroyWhenDone must not have removed it either, as the
    // next lines still use it.
    EXPECT_FALSE(emitter->IsAlive());
    emitter->Play();
    Step();
    EXPECT_EQ(emitter->ParticleCount(), 5);
    RunFor(1.02f);
    // The burst lived for 0.5 s and is gone. The stream has made 10 in about one second, and each
    // of them lives for 2 s.
    EXPECT_EQ(emitter->ParticleCount(), 10);
    emitter->Stop();
    RunFor(1);
    // Stop ends only the making of new particles. The youngest is about 1 s old here and has
    // another second to live.
    EXPECT_TRUE(emitter->IsAlive());
    RunFor(1.1f);
    // Now 2.1 s after the stop, the last particle has gone and the object with it, which empties
    // the reference.
    EXPECT_FALSE(emitter);
}

TEST_F(Engine, ATrailIsDrawnBehindItsObjectAndFades) {
    UseDrawing();
    Spawn(PlainCamera);
    const auto ball = Spawn(R"({"MotionTrail": {"Seconds": 1, "Widths": [0.4], "Colors": ["#ff0000"], "Glow": 1}})");
    // The ball goes from x -2 to 2 in 21 steps, about 0.4 s. The trail lasts 1 s, so none of it
    // has faded when the first colours are read.
    for (int i = -10; i <= 10; ++i) {
        ball->GetTransform().SetPosition({i * 0.2f, 0, 5});
        Step();
    }
    EXPECT_EQ(SeenAt({-1, 0, 5}), Red);
    // Ahead of the ball, where it has never been.
    EXPECT_EQ(SeenAt({3, 0, 5}), Black);
    RunFor(1.1f);
    EXPECT_EQ(SeenAt({-1, 0, 5}), Black);
}

TEST_F(Engine, AnIconIsFramedWhereverItsSubjectLies) {
    UseDrawing();
    // The prefab lies far from the origin and brings a Camera of its own, and neither may upset
    // the framing.
    AddContent("prefabs/Far.json", R"({"position": [50, 9, 0], "Camera": {}, "ModelRenderer": {"Model":
        {"Slots": {"Paint": "#ffffff"}, "Parts": [{"sphere": 7, "color": "Paint", "glow": 1}]}}})");
    const auto picture =
        Content::Make<Picture>(Json::Parse(R"({"Prefab": "Far", "Size": 64, "Colors": {"Paint": "#00ff00"}})"));
    const Bitmap icon = picture->Paint();
    EXPECT_EQ(icon.At(32, 32), Rgba(0, 255, 0, 255));
    // More than half of the icon must be covered while the whole border stays clear, so the
    // subject is neither too small nor cut off. A circle that just touched all four sides would
    // cover about 79 percent.
    EXPECT_GT(CountPixels(icon, [](Rgba pixel) { return pixel.a > 0; }), 64 * 64 / 2);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(icon.At(i, 0).a + icon.At(0, i).a + icon.At(i, 63).a + icon.At(63, i).a, 0);
}

TEST_F(Engine, PicturesDecodeWithinTheirLimitOnly) {
    Bitmap bitmap({8, 4});
    bitmap.At(1, 0) = {255, 0, 0, 128};
    bitmap.SavePng(data / "avatar.png");
    const Bytes file = ToBytes(*Files::Read(data / "avatar.png"));
    // The picture has 8 * 4 = 32 pixels, so a limit of 32 just admits it and 31 does not. The
    // colour comes back multiplied by its alpha: 255 * 128 / 255 = 128.
    EXPECT_EQ(Picture::Decode(file, 32)->Paint().At(1, 0), Rgba(128, 0, 0, 128));
    EXPECT_FALSE(Picture::Decode(file, 31));
    // Files that are empty or break off early give no picture instead of a partial one.
    for (const std::size_t length : {0, 10, 40}) EXPECT_FALSE(Picture::Decode(ByteView(file).first(length)));
    EXPECT_FALSE(Picture::Decode(Bytes{0xff, 0xd8, 0xff, 0xc0, 0, 17, 8, 0xff, 0xff, 0xff, 0xff, 3}));
    EXPECT_THROW(bitmap.SavePng(data / "missing/avatar.png"), FileError);
}

TEST_F(Engine, APictureMadeInTheMiddleOfAFrameDisturbsNothing) {
    UseDrawing();
    Graphics::Settings().Antialiasing = 4;
    Spawn(PlainCamera);
    const auto picture =
        Content::Make<Picture>(Json::Parse(R"({"Size": 32, "Prefab": "Daylight", "From": [0, 1, 0]})"));
    const Tracked listener;
    Renderer::Current().CameraDrawn.Add(&listener, [&](const CameraPass&) {
        // Makes the picture while the camera's frame is still being drawn, which is where a change
        // of the bound target would do harm.
        picture->Uploaded();
        // Stands in for a canvas, which goes on drawing into whatever is bound.
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    const std::int64_t before = Graphics::TextureBytes();
    const Bitmap frame = Renderer::Current().Capture();
    // Shows that the picture really was made and uploaded during the capture.
    EXPECT_GT(Graphics::TextureBytes(), before);
    // The red clear has to land in the camera's frame. If the picture had left its own target
    // bound, the frame would keep its old colours.
    EXPECT_EQ(glm::ivec3(frame.At(600, 300)), Red);
}
