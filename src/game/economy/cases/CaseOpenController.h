#pragma once

#include "game/economy/ItemTile.h"
#include "game/economy/cases/CaseInfo.h"

namespace game {

class CaseShowcase;

/// A prize that the catalogues know.
struct ItemWeaponData {
    WeaponInCase ThisCaseInfo;
    ItemLook Look;
    ItemCategory Category = ItemCategory::None;
};

/// Rolls a strip of a case's prizes past a marker to the one that stops there. The prize is granted and saved before
/// the strip moves, so leaving during the roll loses nothing.
class CaseOpenController : public Component {
public:
    static void Describe(TypeInfo<CaseOpenController>& type);

    /// Nothing, and a log line, for an unknown item or skin.
    std::optional<ItemWeaponData> FindPrize(const WeaponInCase& entry) const;
    /// Each known prize as often as it counts, shuffled.
    std::vector<ItemWeaponData> BuildStrip(const CaseInfo& info) const;
    /// Does nothing while another is open, or when the case has no prize.
    void ShowCase(const CaseInfo& info);
    void CloseCase();

    Ref<game::CaseShowcase> CaseShowcase;
    std::vector<Asset<AppearanceDB>> AppearanceDBs;
    /// The whole screen, the strip's window and the panel of the prize.
    Ref<SceneObject> All, CaseAll, WinObject;
    /// The moving strip and the marker.
    Ref<Rect> CasePositier, CenterOfScreen;
    TilePool Tiles;
    Ref<ItemTile> WinTile;
    Asset<Sound> TickSound, WinSound;
    /// From the start of the roll until it is closed.
    bool caseActive = false;

private:
    Routine Roll(double target, std::size_t winner);
    std::size_t TileAtMarker() const;
    /// The tile that stops at the marker when the strip rests at `target`.
    std::size_t TileAtMarkerFor(double target);
    void Grant(const ItemWeaponData& prize);

    std::vector<ItemWeaponData> CaseData;
};

} // namespace game
