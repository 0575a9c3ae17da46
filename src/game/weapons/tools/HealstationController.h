#pragma once

#include "game/inventory/ItemDataBase.h"

namespace game {

class PlayerDNA;

/// A station that heals whoever holds the use key on it.
class HealstationController : public ItemDataBase {
public:
    static void Describe(TypeInfo<HealstationController>& type);

    /// Spends one charge on one point of health. A spent station goes.
    void InvokeMePress() override;

    /// The charges left.
    float HealthPersent = 100;
    Ref<game::PlayerDNA> PlayerDNA;

private:
    void OnStart() override;
    void SyncMinus() override { --HealthPersent; }
};

} // namespace game
