/*
 * Opens a case: it builds a shuffled strip of prizes, works out which tile will rest at the
 * marker, grants that prize and then plays the roll towards it. The outcome is settled before the
 * first frame of movement, and the roll is just its display. Tiles and CaseData share their order,
 * so a tile's index is also its prize's index. CloseCase undoes the state that ShowCase sets up
 * and must run before another case can open.
 */
#include "game/economy/cases/CaseOpenController.h"

#include "engine/audio/Audio.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Widgets.h"
#include "game/economy/cases/CaseShowcase.h"
#include "game/profile/SaveController.h"

namespace game {

namespace {

// Where the strip stops, in canvas units.
constexpr float StopAt = -18000;
// The strip stops between -18450 and -17550, so it need not rest on the middle of a tile.
constexpr float StopSpread = 450;
constexpr std::size_t ScannedTiles = 100;

} // namespace

REGISTER_COMPONENT(CaseOpenController, Component);

void CaseOpenController::Describe(TypeInfo<CaseOpenController>& type) {
    type.Field("CaseShowcase", &CaseOpenController::CaseShowcase)
        .Field("AppearanceDBs", &CaseOpenController::AppearanceDBs)
        .Field("All", &CaseOpenController::All)
        .Field("CaseAll", &CaseOpenController::CaseAll)
        .Field("WinObject", &CaseOpenController::WinObject)
        .Field("CasePositier", &CaseOpenController::CasePositier)
        .Field("CenterOfScreen", &CaseOpenController::CenterOfScreen)
        .Field("Tiles", &CaseOpenController::Tiles)
        .Field("WinTile", &CaseOpenController::WinTile)
        .Field("TickSound", &CaseOpenController::TickSound)
        .Field("WinSound", &CaseOpenController::WinSound)
        .State("caseActive", &CaseOpenController::caseActive)
        .Action("CloseCase", &CaseOpenController::CloseCase);
}

std::optional<ItemWeaponData> CaseOpenController::FindPrize(const WeaponInCase& entry) const {
    // Coins need no catalogue: the amount is the label, and icon and quality come from the entry.
    // Category stays None, which Grant does not read for money.
    if (entry.ObjectType == ObjectInCaseType::Money)
        return ItemWeaponData{entry, {PlainNumber(entry.MoneyCount), entry.Icon, entry.LocalQuality}};

    const MenuWeaponInfo* item = FindInCatalogues(AppearanceDBs, entry.WeaponName);
    if (!item) {
        Log::Write(LogLevel::Error,
                   entry.ObjectType == ObjectInCaseType::Hat ? "Wrong hat Name!" : "Wrong weapon Name!");
        return {};
    }
    const SkinPack* skin = item->FindSkin(entry.SkinName);
    if (!skin) {
        Log::Error("Wrong skin name!");
        return {};
    }
    ItemWeaponData prize{entry, ItemLook::Of(*item, *skin), item->Category};
    // An icon given in the case overrides that of the skin.
    if (entry.Icon) prize.Look.Icon = entry.Icon;
    return prize;
}

std::vector<ItemWeaponData> CaseOpenController::BuildStrip(const CaseInfo& info) const {
    std::vector<ItemWeaponData> strip;
    // Counts of 3 and 1 fill three tiles and one. A negative count is raised to 0, since as an
    // unsigned size it would become a huge number of copies.
    for (const WeaponInCase& entry : info.WeaponsInCase)
        if (const auto prize = FindPrize(entry)) strip.insert(strip.end(), std::max(entry.CountInCase, 0), *prize);
    // As many random swaps are tried as there are tiles. An empty strip skips the loop, so
    // Random::Index is never asked for an index out of none.
    for (std::size_t swaps = 0; swaps < strip.size(); ++swaps) {
        const std::size_t a = Random::Index(strip.size());
        const std::size_t b = Random::Index(strip.size());
        if (a != b) std::swap(strip[a], strip[b]);
    }
    return strip;
}

void CaseOpenController::ShowCase(const CaseInfo& info) {
    if (caseActive) return;
    // Built before anything else changes, so a case without a known prize leaves the screen
    // closed.
    CaseData = BuildStrip(info);
    if (CaseData.empty()) return;

    caseActive = true;
    All->SetActive(true);
    CaseAll->SetActive(true);
    std::vector<ItemLook> looks;
    for (const ItemWeaponData& prize : CaseData) looks.push_back(prize.Look);
    // The tiles must be in place before TileAtMarkerFor measures them.
    Tiles.Show(looks);
    const double target = StopAt + Random::Float(-StopSpread, StopSpread);
    const std::size_t winner = TileAtMarkerFor(target);
    Grant(CaseData.at(winner));
    Start(Roll(target, winner));
}

// Moves the strip to its resting place, lays it out, reads the tile there and moves it back, all
// within one call, so no frame shows the jump.
std::size_t CaseOpenController::TileAtMarkerFor(double target) {
    CasePositier->Offset = {target, 0};
    Widgets::LayOut();
    const std::size_t winner = TileAtMarker();
    CasePositier->Offset = {0, 0};
    Widgets::LayOut();
    return winner;
}

Routine CaseOpenController::Roll(double target, std::size_t winner) {
    std::size_t marked = 0;
    // The strip only ever nears its target, so less than a unit away counts as there.
    for (double position = 0; std::abs(target - position) >= 1;) {
        // Covers a share of the remaining way equal to the frame's time: at 0.02 seconds the first
        // step towards -18000 is 360 units, the next 352.8. The share is capped at 1 so that a
        // frame longer than a second cannot overshoot. The whole roll takes about ten seconds.
        position += (target - position) * Clamp(Time::Delta(), 0.0f, 1.0f);
        CasePositier->Offset = {position, 0};
        co_await EndOfFrame();
        const std::size_t passed = std::exchange(marked, TileAtMarker());
        // Several tiles passed within one frame make a single tick.
        if (passed != marked) Audio::Play(TickSound);
    }
    // Closes the last fraction of a unit, so the strip rests exactly where the winner was
    // measured.
    CasePositier->Offset = {target, 0};
    WinTile->Prepare(CaseData.at(winner).Look);
    WinObject->SetActive(true);
    Audio::Play(WinSound);
}

std::size_t CaseOpenController::TileAtMarker() const {
    const Vec2 marker = CenterOfScreen->Area().Center();
    const auto distance = [&](std::size_t tile) {
        return glm::distance(marker, Tiles.Pool[tile]->Get<Rect>()->Area().Center());
    };
    std::size_t nearest = 0;
    // Stops at the first tile that is no nearer than the one before, which works because the tiles
    // lie in a row: distances of 300, 100, 80 and 260 give tile 2. An empty pool gives 0 without
    // measuring.
    while (nearest + 1 < std::min(Tiles.Pool.size(), ScannedTiles) && distance(nearest + 1) < distance(nearest))
        ++nearest;
    return nearest;
}

void CaseOpenController::Grant(const ItemWeaponData& prize) {
    const WeaponInCase& entry = prize.ThisCaseInfo;
    SaveController& save = *SaveController::instance;
    if (entry.ObjectType == ObjectInCaseType::Money)
        Coins::Balance(entry.MoneyType) += entry.MoneyCount;
    else
        save.Data.Inventory.AddItemToInventory(prize.Category, entry.WeaponName, entry.SkinName, true);
    save.SaveAll();
}

void CaseOpenController::CloseCase() {
    // The roll has to stop first, because it reads the tiles and CaseData that are cleared below.
    StopAllRoutines();
    for (const auto& object : {CaseAll, WinObject, All}) object->SetActive(false);
    // TileAtMarker scans the whole pool, hidden tiles included. Leftovers of a longer strip could
    // yield an index beyond the next CaseData.
    Tiles.Clear();
    CaseData.clear();
    caseActive = false;
    // Brings back the buttons that CaseReady hid and compares the price with the balance after the
    // prize.
    CaseShowcase->Redraw();
}

} // namespace game
