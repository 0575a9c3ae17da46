/*
 * Decides, when the page opens, whether a gift of silver is due, by comparing the network's time
 * with the time saved at the last gift. If none is due, the player goes on to the menu. Otherwise
 * the offer waits in DayPack, NextGiftDay and DateNaw until TakeGift writes it to the save, so
 * TakeGift relies on the page having been opened first. A popup then confirms the amount and leads
 * to the menu.
 */
#include "game/economy/DayGift.h"

#include "engine/audio/Audio.h"
#include "engine/ui/Ui.h"
#include "game/framework/Virtual.h"
#include "game/menu/MenuSwitcher.h"
#include "game/profile/SaveController.h"

namespace game {

namespace {

constexpr int DaysInCycle = 5;
constexpr int LeastForEachDay = 25;
constexpr int Limit = 150;
constexpr int LimitForEachPack = 50;
constexpr float PopupSeconds = 2;

} // namespace

void DayGiftClass::Describe(TypeInfo<DayGiftClass>& type) {
    type.Field("IMG", &DayGiftClass::IMG)
        .Field("Geted", &DayGiftClass::Geted)
        .Field("CurrentGift", &DayGiftClass::CurrentGift);
}

void GiftPack::Describe(TypeInfo<GiftPack>& type) {
    type.Field("Pack", &GiftPack::Pack);
}

REGISTER_COMPONENT(DayGift, MenuBaseScript);

void DayGift::Describe(TypeInfo<DayGift>& type) {
    type.Field("All", &DayGift::All)
        .Field("Gifts", &DayGift::Gifts)
        .Field("GiftSprites", &DayGift::GiftSprites)
        .Field("GetedGift", &DayGift::GetedGift)
        .Field("GetGiftAlpha", &DayGift::GetGiftAlpha)
        .Field("CoinsGeted", &DayGift::CoinsGeted)
        .Field("TakenSound", &DayGift::TakenSound)
        .Field("MenuController", &DayGift::MenuController)
        .State("DoNewDay", &DayGift::DoNewDay)
        .Action("TakeGift", &DayGift::TakeGift);
}

void DayGift::TheMenuOpened() {
    const DateTime now = Virtual::GetNistTime();
    // A default DateTime stands for a time that could not be had. No gift is offered then, and the
    // saved streak stays as it was.
    if (now == DateTime()) return MenuController->OpenPage(MainMenuPage::Menu);

    // The record changes only when the gift is taken: a gift left on the page, or lost with the game, is offered
    // again at the next opening.
    const SaveData& record = Virtual::Save()->Data;
    const double days = (now.Seconds - record.LastGiftTime().Seconds) / DateTime::SecondsInDay;
    const bool reset = days <= 0 || days >= 2 || record.GiftDay >= DaysInCycle * std::ssize(GiftSprites) - 1;
    // A gap of exactly one day is not enough, and one of two days breaks the streak. With GiftDay
    // 2, a gap of 1.25 days offers slot 2, while a gap of 2 days starts again at slot 0.
    DoNewDay = reset || days > 1;
    const int offered = reset ? 0 : record.GiftDay;
    DayPack = offered / DaysInCycle;
    if (!DoNewDay) return MenuController->OpenPage(MainMenuPage::Menu);

    ShowSlots(offered % DaysInCycle);
    NextGiftDay = static_cast<std::uint8_t>(offered == DaysInCycle - 1 ? 0 : offered + 1);
    DateNaw = now;
}

void DayGift::ShowSlots(int today) {
    All->SetActive(true);
    for (int day = 0; day < std::ssize(Gifts); ++day) {
        Gifts[day].IMG->Picture = GiftSprites.at(DayPack).Pack.at(day);
        Gifts[day].Geted->SetActive(day < today);
        Gifts[day].CurrentGift->SetActive(day == today);
    }
}

void DayGift::TakeGift() {
    // The first press hides All further down, so a second one pays nothing.
    if (!All->IsActiveSelf()) return;
    SaveData& record = Virtual::Save()->Data;
    record.GiftDay = NextGiftDay;
    // This is the time of the offer, not of the press, so the next gap is measured from the
    // opening of the page.
    record.SetLastGiftTime(DateNaw);
    // GiftDay already counts this gift: in the first pack the first gift is drawn between 25 and
    // 150, the fourth between 100 and 150.
    const int amount =
        Random::Int(record.GiftDay * (DayPack + 1) * LeastForEachDay, DayPack * LimitForEachPack + Limit);
    record.Profile.SilverCoins += static_cast<float>(amount);
    CoinsGeted->SetText(std::to_string(amount));
    All->SetActive(false);
    Virtual::Save()->SaveAll();
    Audio::Play(TakenSound);
    Start(ShowPopup());
}

Routine DayGift::ShowPopup() {
    GetedGift->SetActive(true);
    for (GetGiftAlpha->Alpha = 0; GetGiftAlpha->Alpha < 1;) {
        GetGiftAlpha->Alpha = std::min(GetGiftAlpha->Alpha + Time::Delta(), 1.0f);
        co_await NextFrame();
    }
    co_await Seconds(PopupSeconds);
    for (; GetGiftAlpha->Alpha > 0; GetGiftAlpha->Alpha -= Time::Delta()) co_await NextFrame();
    GetedGift->SetActive(false);
    MenuController->OpenPage(MainMenuPage::Menu);
}

REGISTER_COMPONENT(DayGiftRotate, Component);

void DayGiftRotate::Describe(TypeInfo<DayGiftRotate>& type) {
    type.Field("MyImage", &DayGiftRotate::MyImage).Field("Rotation", &DayGiftRotate::Rotation);
}

void DayGiftRotate::OnUpdate() {
    if (!MyImage->IsEnabled()) return;
    // The angle is kept here and grows by frame time, so the speed does not depend on the frame
    // rate and a hidden picture resumes where it stopped.
    DeltaRotation += Rotation * Time::Delta();
    GetTransform().SetLocalEuler(DeltaRotation);
}

} // namespace game
