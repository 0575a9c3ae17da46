#pragma once

#include "game/character/AttackerInfo.h"
#include "game/weapons/held/HandTool.h"

namespace engine {
class Text;
}

namespace game {

class InventoryMilitary;
class UI_DNA_Radar;

/// On a character: keeps the scanned trace, and marks its player now and then while the scanner is carried.
class WeaponDNAWorker : public Component {
public:
    static void Describe(TypeInfo<WeaponDNAWorker>& type);

    bool hasDNA() const { return LastDNA.has_value(); }
    void ReplaceDNA(const AttackerInfo& NewInfo) { LastDNA = NewInfo; }

    /// The scanner's item name.
    std::string WeaponName;
    Ref<InventoryMilitary> Inventory;
    Ref<UI_DNA_Radar> Radar;
    /// Seconds between two marks.
    float RadarUpdateTime = 5;
    /// The countdown to the next, and what is shown with it.
    Ref<Text> ShowRadarUpdateTime;
    Ref<SceneObject> DnaRepeat;

    std::optional<AttackerInfo> LastDNA;

private:
    void OnCreate() override;
    void OnUpdate() override;
    /// The traced player's character, or else their body.
    Ref<Transform> FindTarget() const;

    double NextRadarUpdate = 0;
};

/// Reads the trace on a body, or on something that a player has used.
class WeaponDNAScanner : public HandTool {
public:
    static void Describe(TypeInfo<WeaponDNAScanner>& type);

    /// It spends nothing, and a counter at zero would read as an empty weapon.
    bool NeedAmmo() const override { return false; }
    void Fire(bool pressed) override;

    float MaxRange = 5;

private:
    void OnStart() override;

    Ref<WeaponDNAWorker> Worker;
};

} // namespace game
