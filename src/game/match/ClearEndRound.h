#pragma once

#include "game/framework/Virtual.h"

namespace game {

/// Removes a watched object, and then itself, when the round ends. `Virtual::ClearOnRoundEnd` makes these.
class ClearEndRound : public Component {
public:
    static void Describe(TypeInfo<ClearEndRound>& type);

    /// With a time limit it clears after that many seconds at the latest.
    void Set(Ref<SceneObject> watched, bool isNetworked, bool timeLimited, float time);
    /// Tells every client which object is watched.
    void Sync(std::uint32_t viewID);
    void Clear();

private:
    void OnStart() override;
    void SyncCleanUP(std::uint32_t viewID);

    Ref<SceneObject> myObject;
    bool networked = false;
    bool told = false;
};

} // namespace game
