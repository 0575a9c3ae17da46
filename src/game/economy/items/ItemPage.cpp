/*
 * Runs a page that steps through one catalogue, shows the chosen item on a turntable and lets the
 * player buy or equip it. Two indices, for the item and its skin, decide everything that is shown.
 * Opening or moving settles the indices, rebuilds the preview and ends in ApplySkin, which works
 * out price and buttons afresh from the save record. Buying and equipping change that record first
 * and then call ApplySkin again. The item index is -1 until the first opening, so the current item
 * may be asked for only after that.
 */
#include "game/economy/items/ItemPage.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Screen.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/Text.h"
#include "game/economy/Coins.h"
#include "game/economy/ItemTile.h"
#include "game/economy/items/ItemSlots.h"
#include "game/economy/items/ItemStage.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/PerPlatform.h"
#include "game/profile/SaveController.h"

namespace game {

namespace {

// SetMouse divides pixels by the screen size, so the result doesn't depend on the resolution. With
// the default Sensitivity of 3, a drag over the full width gives -0.015 * 3 * 12000 = -540
// degrees, and one over the full height gives 0.003 * 3 * 12000 = 108 degrees before the clamp to
// ClampY.
constexpr float DegreesForScreen = 12000;
/// Makes the preview follow the pointer: a drag across the screen turns it one and a half times.
constexpr Vec2 DragScale{-0.015f, 0.003f};

// Every buy type but HereGray counts as gold, even DropInCase. That does no harm there, as
// ApplySkin hides the price of such a skin and BuyWeapon returns before paying.
CoinType CoinOf(const SkinPack& skin) {
    return skin.BuyType == MenuWeaponBuyType::HereGray ? CoinType::Silver : CoinType::Gold;
}

/// Centres a model on its parent's origin, with its diagonal of that length.
void Fit(SceneObject& model, const Transform& parent, float length) {
    // Measuring in the parent's space cancels the parent's own position, turn and scale, so the
    // fit is the same at whatever angle the turntable stands.
    const Mat4 toParent = glm::inverse(parent.Matrix());
    Bounds bounds;
    for (const Ref<ModelRenderer>& part : model.GetAllInChildren<ModelRenderer>())
        if (part->Model) bounds.Add(part->Model->Bounds.Transformed(toParent * part->GetTransform().Matrix()));
    // A model without meshes has no diagonal to divide by, and keeps its size and place.
    if (bounds.IsEmpty()) return;
    // A diagonal of 2 fitted to a length of 1 gives a scale of 0.5, and a centre at x = 0.4 then
    // needs an offset of -0.2. This holds only if the model's local position was zero when it was
    // measured.
    const float scale = length / glm::length(bounds.Size());
    Transform& transform = model.GetTransform();
    transform.SetLocalScale(transform.LocalScale() * scale);
    transform.SetLocalPosition(-bounds.Center() * scale);
}

} // namespace

void WeaponQualityColor::Describe(TypeInfo<WeaponQualityColor>& type) {
    type.Field("Quality", &WeaponQualityColor::Quality)
        .Field("Color", &WeaponQualityColor::Color)
        .Field("UpColor", &WeaponQualityColor::UpColor)
        .Field("DownColor", &WeaponQualityColor::DownColor);
}

void WeaponSelectByPlatform::Describe(TypeInfo<WeaponSelectByPlatform>& type) {
    type.Field("Platform", &WeaponSelectByPlatform::Platform).Field("NoMoney", &WeaponSelectByPlatform::NoMoney);
}

REGISTER_COMPONENT(ItemPage, MenuBaseScript);

void ItemPage::Describe(TypeInfo<ItemPage>& type) {
    type.Field("Appearance", &ItemPage::Appearance)
        .Field("Helper", &ItemPage::Helper)
        .Field("MenuSwitcher", &ItemPage::MenuSwitcher)
        .Field("QualityColors", &ItemPage::QualityColors)
        .Field("RotateObject", &ItemPage::RotateObject)
        .Field("AttachObject", &ItemPage::AttachObject)
        .Field("FitSize", &ItemPage::FitSize)
        .Field("SpinSpeed", &ItemPage::SpinSpeed)
        .Field("ClampY", &ItemPage::ClampY)
        .Field("Sensitivity", &ItemPage::Sensitivity)
        .Field("WeaponName", &ItemPage::WeaponName)
        .Field("Position", &ItemPage::Position)
        .Field("WeaponPrice", &ItemPage::WeaponPrice)
        .Field("WeaponPriceNoMoney", &ItemPage::WeaponPriceNoMoney)
        .Field("AllInfo", &ItemPage::AllInfo)
        .Field("WeaponPriceAll", &ItemPage::WeaponPriceAll)
        .Field("BuyButton", &ItemPage::BuyButton)
        .Field("SetButton", &ItemPage::SetButton)
        .Field("Equipped", &ItemPage::Equipped)
        .Field("OnlyInCase", &ItemPage::OnlyInCase)
        .Field("GrayCoin", &ItemPage::GrayCoin)
        .Field("GoldCoin", &ItemPage::GoldCoin)
        .Field("GrayCoinNoMoney", &ItemPage::GrayCoinNoMoney)
        .Field("GoldCoinNoMoney", &ItemPage::GoldCoinNoMoney)
        .Field("AllPlatformSettings", &ItemPage::AllPlatformSettings)
        .Field("BuySound", &ItemPage::BuySound)
        .Field("EquipSound", &ItemPage::EquipSound)
        .Action("MoveWeaponNumber", &ItemPage::MoveWeaponNumber)
        .Action("BuyWeapon", &ItemPage::BuyWeapon)
        .Action("SetCurrent", &ItemPage::SetCurrent)
        .Action("Drag", &ItemPage::Drag)
        .Action("SetMouseZero", &ItemPage::SetMouseZero);
}

const AppearanceDB& ItemPage::DB() const {
    return ObjectInPool::FindAppearance(Appearance);
}

const WeaponQualityColor& ItemPage::Colors() const {
    // The quality's number is the index here and the entry's own Quality isn't looked at, so the
    // list must follow the order of the enum. A missing entry throws.
    return QualityColors.at(static_cast<std::size_t>(CurrentSkin().Quality));
}

void ItemPage::TheMenuOpened() {
    MenuSwitcher->Backdrop->SetOpen(true);
    SelectEquipped();
    // Still negative means that the slot holds something this catalogue lacks. The defaults are
    // put back and looked up again, with item 0 as the fallback if they are unknown too. On later
    // openings an unknown item just leaves the last choice in place.
    if (currentItemID < 0) {
        Helper->ResetItems();
        currentItemID = 0;
        SelectEquipped();
    }
    UpdateWeapon();
}

void ItemPage::TheMenuClosed() {
    MenuSwitcher->Backdrop->SetOpen(false);
    DestroyPreview();
}

void ItemPage::SelectEquipped() {
    const ItemInInventory equipped = Helper->GetMyItem();
    const MenuWeaponInfo* item = DB().Find(equipped.ItemName);
    if (!item) return;
    // Find points into the catalogue's own vector, so the distance from its start is the index. A
    // skin that isn't found leaves the old skin index, which UpdateWeapon then brings into range.
    currentItemID = static_cast<int>(item - WeaponList().data());
    if (const SkinPack* skin = item->FindSkin(equipped.SkinName()))
        currentSkinID = static_cast<int>(skin - item->SkinPacks.data());
}

// The skin must belong to the current item, because the inventory is searched for the current
// item's save name.
bool ItemPage::IsOwned(const SkinPack& skin) const {
    if (skin.IsHas || IsEmptyItem()) return true;
    const std::vector<ItemInInventory> owned = Helper->GetClassItems();
    // Buying stores the save name; an appearance page knows its skins by the name they show as well.
    return std::any_of(owned.begin(), owned.end(), [&](const ItemInInventory& item) {
        return item.ItemName == CurrentWeapon().SaveName &&
               (item.SkinName() == skin.SaveName || item.SkinName() == EquippedSkinName(skin));
    });
}

// Adding the size before the remainder keeps it from going negative: with 5 items, 0 moved by -3
// is (0 - 1 + 5) % 5 = 4, and 4 moved by 1 is 10 % 5 = 0. An empty list counts as one entry, which
// avoids a division by zero.
int ItemPage::Moved(int index, int direction, std::size_t count) {
    const int size = std::max(static_cast<int>(count), 1);
    return (index + std::clamp(direction, -1, 1) + size) % size;
}

void ItemPage::MoveWeaponNumber(int direction) {
    // Before the first opening there is no index to move from, so the page selects the equipped
    // item instead.
    if (currentItemID < 0) return TheMenuOpened();
    currentItemID = Moved(currentItemID, direction, WeaponList().size());
    UpdateWeapon();
}

void ItemPage::UpdateWeapon() {
    const std::vector<SkinPack>& skins = CurrentWeapon().SkinPacks;
    // The skin index is carried over from the item shown before, which may have more skins: index
    // 4 becomes 2 on an item with three. Each item needs at least one skin, or CurrentSkin throws.
    currentSkinID = std::min(currentSkinID, static_cast<int>(skins.size()) - 1);
    // A skin that isn't owned gives way to the first owned one, or to skin 0 if the player owns
    // none.
    if (!IsOwned(CurrentSkin())) {
        const auto owned =
            std::find_if(skins.begin(), skins.end(), [&](const SkinPack& skin) { return IsOwned(skin); });
        currentSkinID = owned == skins.end() ? 0 : static_cast<int>(owned - skins.begin());
    }
    WeaponName->SetText(CurrentWeapon().ShowName);
    Position->SetText(fmt::format("{} / {}", currentItemID + 1, WeaponList().size()));
    AllInfo->SetActive(!IsEmptyItem());
    // The old preview goes first because CreatePreview overwrites ActiveObject. ApplySkin comes
    // last because an override may dress the new preview.
    DestroyPreview();
    if (!IsEmptyItem()) CreatePreview();
    ApplySkin();
}

// Prefabs load at once, so a preview never arrives after a later choice.
void ItemPage::CreatePreview() {
    const Ref<SceneObject> prefab = Prefabs::Find(CurrentWeapon().SpawnObject);
    // Without a prefab ActiveObject stays null, and UpdateWeapon still goes on to ApplySkin, so
    // overrides must cope with having no preview.
    if (!prefab) return Helper->ResetItems();
    ActiveObject = Instantiate(*prefab, {.Parent = AttachObject->Object()});
    // Position and rotation are set before Fit, which measures the model in this pose and relies
    // on it standing at the origin.
    ActiveObject->GetTransform().SetLocalPosition({});
    ActiveObject->GetTransform().SetLocalEuler(CurrentWeapon().LocalRotation);
    if (FitSize > 0) Fit(*ActiveObject, *AttachObject, FitSize);
    // Each item is first seen from its best side.
    WeaponRotationX = 0;
    // Runs last, so that an override finds ActiveObject set, placed and scaled.
    PreparePreview();
}

void ItemPage::DestroyPreview() {
    if (!ActiveObject) return;
    ActiveObject->SetActive(false);
    // The exchange empties the member, so a further call stops at the check above.
    std::exchange(ActiveObject, {})->Destroy();
}

void ItemPage::ApplySkin() {
    const SkinPack& skin = CurrentSkin();
    const ItemInInventory held = Helper->GetMyItem();
    // Both names must match, since different items may have skins of the same name.
    const bool current = held.ItemName == CurrentWeapon().SaveName && held.SkinName() == EquippedSkinName(skin);
    const bool owned = IsOwned(skin);
    // Each skin ends in one of three states: owned, for sale or found only in cases. At a cost of
    // 500 and a balance of 300, a skin for sale shows its price and the NoMoney object, but no buy
    // button.
    const bool forSale = !owned && skin.BuyType != MenuWeaponBuyType::DropInCase;
    const bool affordable = Coins::Balance(CoinOf(skin)) >= skin.Cost;

    MenuSwitcher->Backdrop->ChangeColor(Colors().UpColor, Colors().DownColor);
    for (const auto& icon : {GoldCoin, GoldCoinNoMoney}) icon->SetActive(CoinOf(skin) == CoinType::Gold);
    for (const auto& icon : {GrayCoin, GrayCoinNoMoney}) icon->SetActive(CoinOf(skin) == CoinType::Silver);
    for (const auto& price : {WeaponPrice, WeaponPriceNoMoney}) price->SetText(PlainNumber(skin.Cost));
    WeaponPriceAll->SetActive(forSale);
    BuyButton->SetActive(forSale && affordable);
    ForPlatform(AllPlatformSettings).NoMoney->SetActive(forSale && !affordable);
    OnlyInCase->SetActive(!owned && !forSale);
    SetButton->SetActive(owned && !current);
    Equipped->SetActive(owned && current);
}

void ItemPage::BuyWeapon() {
    const SkinPack& skin = CurrentSkin();
    // The buy type is tested before Pay, so a skin found only in cases never costs anything. When
    // Pay fails, nothing is added or saved.
    if (skin.BuyType == MenuWeaponBuyType::DropInCase || !Coins::Pay(CoinOf(skin), skin.Cost)) return;
    Virtual::Save()->Data.Inventory.AddItemToInventory(Helper->Category, CurrentWeapon().SaveName, skin.SaveName, true);
    ApplySkin();
    Virtual::Save()->SaveAll();
    Audio::Play(BuySound);
}

void ItemPage::SetCurrent() {
    // Stores the same name that ApplySkin compares with, so the set button gives way to the
    // equipped mark. The slot saves the record itself.
    Helper->SetCurrentItem(CurrentWeapon().SaveName, EquippedSkinName(CurrentSkin()));
    ApplySkin();
    Audio::Play(EquipSound);
}

void ItemPage::Drag(Vec2 pixels) {
    SetMouse(pixels.x * DragScale.x, pixels.y * DragScale.y);
}

void ItemPage::SetMouse(float x, float y) {
    // Mouse keeps the last movement until SetMouseZero, which holds back the idle spin even while
    // the pointer rests. The turn is unlimited, but the tilt stays within ClampY on either side.
    Mouse = Vec2(x, y) / Vec2(Screen::Width(), Screen::Height()) * Sensitivity * DegreesForScreen;
    WeaponRotationX += Mouse.x;
    WeaponRotationY = Clamp(WeaponRotationY + Mouse.y, -ClampY, ClampY);
}

void ItemPage::OnUpdate() {
    // At the default 24 degrees a second, a full turn takes 15 seconds.
    if (Mouse == Vec2()) WeaponRotationX += SpinSpeed * Time::Delta();
    RotateObject->SetLocalEuler({0, WeaponRotationX, WeaponRotationY});
}

REGISTER_COMPONENT(EquippedItem, Component);

void EquippedItem::Describe(TypeInfo<EquippedItem>& type) {
    type.Field("Page", &EquippedItem::Page).Field("Tile", &EquippedItem::Tile).Field("Nothing", &EquippedItem::Nothing);
}

void EquippedItem::OnUpdate() {
    // Reads the slot on every update, so the tile follows a change of item or game mode without
    // being told.
    const ItemInInventory held = Page->Helper->GetMyItem();
    const ItemLook look = ItemLook::Of(held, Page->DB().Find(held.ItemName));
    Tile->Prepare(look);
    Nothing->SetActive(!look.Icon);
}

} // namespace game
