/*
 * Draws real frames and checks them in two ways: by counting red pixels in a capture, and by the
 * number of triangles in the last frame. The first shows what a viewer would see of images, world
 * canvases and text. The second shows whether the scene behind a page was drawn at all, since a
 * page that covers the screen opaquely lets the cameras be left out. The later tests guard the
 * limits of that saving: what counts as covering, what lies in front, and what cameras do
 * meanwhile.
 */
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

/// How many pixels are mostly red.
int RedPixels() {
    const Bitmap picture = Renderer::Current().Capture();
    int count = 0;
    for (int y = 0; y < picture.Size().y; ++y)
        for (int x = 0; x < picture.Size().x; ++x) count += picture.At(x, y).r - picture.At(x, y).b > 127;
    return count;
}

} // namespace

TEST_F(Engine, ImagesCoverTheAreaOfTheirShape) {
    // Half of 1920 by 1080, so 400 units become 200 pixels.
    UseDrawing({960, 540});
    // Each is 200 pixels square.
    const std::pair<const char*, float> cases[] = {
        {R"("Image": {"Color": "#ff0000"})", 40000},
        {R"("Image": {"Color": "#ff0000", "Radius": 999})", Pi * 10000},
        {R"("Image": {"Color": "#00000000", "Radius": 999, "Border": 100, "BorderColor": "#ff0000"})", Pi * 7500},
        {R"("Image": {"Color": "#ff0000", "Radius": 999, "Fill": "Radial", "FillAmount": 0.3})", Pi * 3000},
        {R"("Image": {"Color": "#ff0000", "FillAmount": 0.25})", 10000},
        {R"("children": [{"scale": 3, "Image": {"Color": "#ff0000"}}])", 40000},
    };
    for (const auto& [json, area] : cases) {
        const auto canvas = Spawn(fmt::format(
            R"({{"Canvas": {{}}, "Image": {{"Color": "#000000"}}, "children": [{{"Rect": {{"Size": 400, "Clip": true}}, {}}}]}})",
            json));
        Step();
        EXPECT_NEAR(RedPixels(), area, area * 0.02f) << json;
        canvas->Destroy();
    }
}

TEST_F(Engine, AWorldCanvasShrinksWithDistance) {
    UseDrawing();
    Spawn(R"({"Camera": {"Background": "Nothing"}})");
    const auto sign = Spawn(R"({"position": [0, 0, 2], "Canvas": {"Space": "World"}, "Image": {"Color": "#ff0000"}})");
    Step();
    const int close = RedPixels();
    sign->GetTransform().SetPosition({0, 0, 4});
    // Without this the comparison below would also pass if nothing were drawn either time.
    EXPECT_GT(close, 1000);
    // Twice the distance halves both sides, so a quarter of the pixels remain. No step runs after
    // the move; the capture has to draw the new position itself.
    EXPECT_NEAR(RedPixels(), close / 4, close / 50);
}

TEST_F(Engine, TextStillShowsAfterTheGlyphAtlasHasFilledUp) {
    UseDrawing();
    const auto text =
        Spawn(
            R"({"Canvas": {}, "Image": {"Color": "#000000"}, "Text": {"Text": "Ж", "Size": 700, "Color": "#ff0000"}})")
            ->Get<Text>();
    Step();
    const int before = RedPixels();
    // Runs 75 rounds of two new characters, 150 large glyphs in all. The step in each round draws
    // them, which is what puts them in the atlas.
    for (char32_t code = U'一'; code < U'一' + 150; code += 2) {
        text->SetText(FromCodePoints(std::u32string{code, static_cast<char32_t>(code + 1)}));
        Step();
    }
    text->SetText("Ж");
    EXPECT_GT(before, 1000);
    // The first glyph may have been pushed out by now, so it has to be made again and look the
    // same.
    EXPECT_NEAR(RedPixels(), before, before / 100);
}

TEST_F(Engine, OnlyAPageThatCoversTheScreenOpaquelyHidesTheSceneBehindIt) {
    UseDrawing();
    const Ref<Camera> camera = Spawn(R"({"tag": "MainCamera", "Camera": {}})")->Get<Camera>();
    Spawn(R"({"position": [0, 0, 4], "ModelRenderer": {"Model": {"Parts": [{"box": 1}]}}})");
    Step();
    // Taken before any page exists, as the count to return to whenever the scene shows.
    const int scene = Graphics::LastFrame().Triangles;
    ASSERT_GT(scene, 0);
    // To hide the scene, a page has to reach all four edges, square and unturned, with nothing
    // see-through in its colour, gradient or group. An image that waits for a picture it does not
    // have covers nothing.
    const std::pair<const char*, bool> pages[] = {
        {R"("Image": {"Color": "#203040"})", true},
        {R"("Image": {"Color": "#203040", "Gradient": "#000000"})", true},
        {R"("children": [{"Rect": {}, "Image": {"Color": "#203040"}}])", true},
        {R"("Image": {"Color": "#20304080"})", false},
        {R"("Image": {"Color": "#203040", "Gradient": "#00000080"})", false},
        {R"("Image": {"Color": "#203040", "Radius": 20})", false},
        {R"("Image": {"Color": "#203040", "FillAmount": 0.9})", false},
        {R"("Image": {"Color": "#203040", "NeedsPicture": true})", false},
        {R"("Image": {"Color": "#203040"}, "WidgetGroup": {"Alpha": 0.5})", false},
        {R"("children": [{"Rect": {"Size": 400}, "Image": {"Color": "#203040"}}])", false},
        {R"("children": [{"rotation": [0, 0, 10], "Rect": {}, "Image": {"Color": "#203040"}}])", false},
    };
    for (const auto& [json, hides] : pages) {
        const auto page = Spawn(fmt::format(R"({{"Canvas": {{}}, {}}})", json));
        Step();
        EXPECT_EQ(Graphics::LastFrame().Triangles, hides ? 0 : scene) << json;
        // Game code still finds its camera between frames.
        EXPECT_EQ(Camera::Main(), camera) << json;
        // Destruction waits for the end of a frame.
        page->Destroy();
        Step();
        // The first step gets rid of the page, the second draws a frame without it.
        Step();
        EXPECT_EQ(Graphics::LastFrame().Triangles, scene) << json;
    }
}

TEST_F(Engine, WhatIsInFrontOfACoveringPageStillShows) {
    UseDrawing({960, 540});
    Spawn(R"({"tag": "MainCamera", "Camera": {}})");
    // Spawned before the black page, so it is Order and not age that puts it in front.
    Spawn(R"({"Canvas": {"Order": 1}, "children": [{"Rect": {"Size": 200}, "Image": {"Color": "#ff0000"}}]})");
    Spawn(R"({"Canvas": {"Order": 0}, "Image": {"Color": "#000000"}})");
    Step();
    EXPECT_EQ(Graphics::LastFrame().Triangles, 0);
    // 200 units are 100 pixels here.
    EXPECT_NEAR(RedPixels(), 10000, 200);
}

TEST_F(Engine, CamerasThatStopOrStartBehindACoveringPageKeepTheirState) {
    UseDrawing();
    const Ref<SceneObject> stopping = Spawn(R"({"tag": "MainCamera", "Camera": {}})");
    const Ref<SceneObject> restarting = Spawn(R"({"Camera": {"Order": 1}})");
    const Ref<SceneObject> destroyed = Spawn(R"({"Camera": {"Order": 2}})");
    Spawn(R"({"position": [0, 0, 4], "ModelRenderer": {"Model": {"Parts": [{"box": 1}]}}})");
    Step();
    // Each of the three cameras draws the box.
    const int box = Graphics::LastFrame().Triangles / 3;
    ASSERT_GT(box, 0);
    const auto page = Spawn(R"({"Canvas": {}, "Image": {"Color": "#203040"}})");
    Step();
    ASSERT_EQ(Graphics::LastFrame().Triangles, 0);

    // Game code that runs late in the frame, after the page has left the cameras out of it.
    Tracked lateWork;
    bool done = false;
    World::Current().SettlePhase.Add(&lateWork, std::function<void()>([&] {
        // The phase comes round in every step, but the changes must happen only once.
        if (std::exchange(done, true)) return;
        stopping->SetActive(false);
        restarting->SetActive(false);
        restarting->SetActive(true);
        destroyed->Destroy();
    }));
    Step();
    ASSERT_TRUE(done);
    EXPECT_FALSE(destroyed);
    // The only camera tagged as main is the stopped one, and it must not be found while inactive.
    EXPECT_FALSE(Camera::Main());

    page->Destroy();
    Step(2);
    // The restarted camera is drawn once, the stopped and the destroyed not at all.
    EXPECT_EQ(Graphics::LastFrame().Triangles, box);
    // The stopped one is no longer listed anywhere once it is gone.
    stopping->Destroy();
    Step(2);
    EXPECT_FALSE(Camera::Main());
    EXPECT_EQ(Graphics::LastFrame().Triangles, box);
}
