#pragma once

#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace support {

using namespace engine;

/// A headless engine over content/ and tests/content/, with its own data folder and a clock stepped by hand.
/// The test fails if an exception was logged that it did not expect.
class EngineTest : public testing::Test {
protected:
    static constexpr float FrameLength = 0.02f;

    EngineTest();
    ~EngineTest() override;

    /// Starts the engine anew with a GL context that needs no display.
    void UseDrawing(glm::ivec2 size = {640, 360});
    /// Starts the engine anew with these options; the content folders are filled in.
    void Restart(RuntimeOptions options = {});
    /// Adds or replaces a content file, such as "prefabs/Door.json". Call it before making objects.
    void AddContent(const std::string& path, const std::string& json);

    /// A live object from the JSON of a prefab.
    static Ref<SceneObject> Spawn(std::string_view json);

    void Step(int frames = 1, float seconds = FrameLength);
    void RunFor(float seconds);
    /// Steps until the condition holds; false when it did not within that much game time.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 10);

    World& GetWorld() { return runtime->GetWorld(); }

    TempFolder data;
    LogRecorder log;
    int expectedExceptions = 0;

private:
    std::vector<std::string> ContentFolders() const;

    std::optional<Runtime> runtime;
};

} // namespace support

/// The suite of the engine layer's own tests.
using Engine = support::EngineTest;
