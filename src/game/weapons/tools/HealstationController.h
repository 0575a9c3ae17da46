#pragma once

#include "game/inventory/ItemDataBase.h"

namespace game {

/// A station that heals whoever holds the use key on it.
class HealstationController : public ItemDataBase {
public:
    /// The charges left.
    float HealthPersent = 100;
};

} // namespace game
