#pragma once

#include "game/framework/CustomBehaviour.h"
#include "game/framework/Virtual.h"
#include "game/profile/SaveController.h"
#include "game/profile/accounts/LocalGameProcess.h"
#include "support/EngineTest.h"

namespace support {

/// An engine with the game's lasting services and a guest's new profile, outside any room.
class GameTest : public EngineTest {
protected:
    GameTest() { StartGame(); }

    /// Call it again after `Restart` or `UseDrawing`.
    void StartGame() {
        Instantiate(*Prefabs::Find("Hub"));
        game::LocalGameProcess::instance->Connect();
        Step();
        game::LocalGameProcess::instance->StartLoadSavedData({});
        Spawn(R"({"SaveController": {}})");
        Instantiate(*Prefabs::Find("SpriteDatabase"));
        game::CustomBehaviour::SceneAwaked = true;
    }

    static game::SaveData& Record() { return game::SaveController::instance->Data; }
};

} // namespace support
