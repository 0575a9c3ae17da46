/*
 * Gives each engine test a fresh runtime over a temporary data folder, and moves game time only
 * when the test steps it.
 */
#include "support/EngineTest.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "support/KeepLibraries.h"

namespace support {

EngineTest::EngineTest() {
    Platform::SetDataFolder(data.Path());
    Preferences::Open(data / "preferences.json");
    Restart();
}

// The runtime goes first, so that exceptions logged while it shuts down are counted too.
EngineTest::~EngineTest() {
    runtime.reset();
    EXPECT_EQ(log.Count("Exception in "), expectedExceptions);
}

std::vector<std::string> EngineTest::ContentFolders() const {
    return {Platform::FindNearProgram("content"), Platform::FindNearProgram("tests/content"), data / "content"};
}

void EngineTest::UseDrawing(glm::ivec2 size) {
    Restart({.Window = WindowOptions{.Size = size, .Offscreen = true}});
}

void EngineTest::Restart(RuntimeOptions options) {
    runtime.reset();
    options.ContentFolders = ContentFolders();
    runtime.emplace(options);
}

// Content is reopened because the file was written after the runtime had started.
void EngineTest::AddContent(const std::string& path, const std::string& json) {
    data.Write("content/" + path, json);
    Content::Open(ContentFolders());
}

Ref<SceneObject> EngineTest::Spawn(std::string_view json) {
    return InstantiateFromJson(Json::Parse(json));
}

void EngineTest::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) runtime->Frame(seconds);
}

void EngineTest::RunFor(float seconds) {
    Step(RoundToInt(seconds / FrameLength));
}

// The condition is tested before each frame and once after the last: 10 seconds allow 500 frames
// and 501 tests, and 0 seconds test it once without stepping.
bool EngineTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    for (int left = RoundToInt(seconds / FrameLength); !condition(); Step())
        if (left-- == 0) return false;
    return true;
}

} // namespace support
