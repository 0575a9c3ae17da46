#pragma once

#include "game/Game.h"

namespace game {

/// For a service that lasts the whole run. The first one is registered in `instance` and kept across scenes;
/// a later one destroys its object, and gets false.
template <class T>
bool RegisterForTheRun(Ref<T>& instance, T& self) {
    if (instance) {
        self.Object().Destroy();
        return false;
    }
    instance = self;
    self.Object().KeepAcrossScenes();
    return true;
}

} // namespace game
