/*
 * Fills the menu's home page with the player's name, level, greeting and character, and takes the
 * name on the first start. The page scripts read the profile afresh in TheMenuOpened, so a change
 * shows up at the next opening. NickSelected stores the name through Virtual::v, where the name
 * label and the greeting read it back. The greeting does not wait for a page: it is written when
 * its object is enabled and then on a timer.
 */
#include "game/menu/HomePage.h"

#include "engine/ui/Ui.h"
#include "game/economy/Coins.h"
#include "game/framework/Translator.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/menu/MenuSwitcher.h"
#include "game/profile/SaveController.h"
#include "game/profile/accounts/GooglePlayProcess.h"

namespace game {

namespace {

constexpr double SecondsInHour = 3600;

// Gives a null reference when the slot's catalogue does not list the name. The caller decides what
// that means: a missing model is replaced by Fallback, a missing hat is left out.
Ref<SceneObject> PrefabOf(AppearanceType slot, const std::string& itemName) {
    const MenuWeaponInfo* item = ObjectInPool::FindAppearance(slot).Find(itemName);
    return item ? Prefabs::Find(item->SpawnObject) : Ref<SceneObject>();
}

} // namespace

REGISTER_COMPONENT(MenuPlayerName, MenuBaseScript);

void MenuPlayerName::Describe(TypeInfo<MenuPlayerName>& type) {
    type.Field("InputField", &MenuPlayerName::InputField)
        .Field("SelectButton", &MenuPlayerName::SelectButton)
        .Field("MenuController", &MenuPlayerName::MenuController)
        .Action("NickSelected", &MenuPlayerName::NickSelected);
}

void MenuPlayerName::TheMenuOpened() {
    InputField->SetText(Virtual::v->GetMyName());
    InputField->Focus();
}

bool MenuPlayerName::HasName() const {
    const std::string& name = InputField->GetText();
    // The whole text is compared, so only an empty one, a lone space or a lone no-break space is
    // refused; spaces within a name are fine.
    return !name.empty() && name != " " && name != "\u00a0";
}

void MenuPlayerName::NickSelected() {
    // The button's visibility is refreshed only once per update, so the action checks the name
    // itself.
    if (!HasName()) return;
    Virtual::v->SetMyName(InputField->GetText());
    MenuController->OpenPage(MainMenuPage::Menu);
    Virtual::Save()->Data.NameWriteEnded = true;
}

REGISTER_COMPONENT(ShowPlayerName, MenuBaseScript);

void ShowPlayerName::Describe(TypeInfo<ShowPlayerName>& type) {
    type.Field("Text", &ShowPlayerName::Text);
}

void ShowPlayerName::TheMenuOpened() {
    Text->SetText(Virtual::v->GetMyName());
}

REGISTER_COMPONENT(ShowPlayerProgress, MenuBaseScript);

void ShowPlayerProgress::Describe(TypeInfo<ShowPlayerProgress>& type) {
    type.Field("Progress", &ShowPlayerProgress::Progress)
        .Field("Level", &ShowPlayerProgress::Level)
        .Field("DigitsShown", &ShowPlayerProgress::DigitsShown);
}

void ShowPlayerProgress::TheMenuOpened() {
    ProfileSave& profile = Virtual::Save()->Data.Profile;
    // The fill is a share of one level: half of ProgressPerLevel gives 0.5, and anything beyond a
    // full level stays at 1.
    Progress->FillAmount = Clamp(profile.Progress / ProfileSave::ProgressPerLevel, 0.0f, 1.0f);
    // Level() counts from 0, so a new player's 0 is shown as 1.
    const double shown = profile.Level() + 1.0;
    // When ShortFigure returns no value, the number is written out in full without decimals.
    Level->SetText(ShortFigure(shown, DigitsShown, Translator::Lang()).value_or(fmt::format("{:.0f}", shown)));
}

REGISTER_COMPONENT(ShowTimeHelloPlayername, Component);

// OnCreate schedules Greet by its string, so the action's name here and the one there must stay
// the same.
void ShowTimeHelloPlayername::Describe(TypeInfo<ShowTimeHelloPlayername>& type) {
    type.Field("Morning", &ShowTimeHelloPlayername::Morning)
        .Field("Noon", &ShowTimeHelloPlayername::Noon)
        .Field("Afrernoon", &ShowTimeHelloPlayername::Afrernoon)
        .Field("Evening", &ShowTimeHelloPlayername::Evening)
        .Field("Night", &ShowTimeHelloPlayername::Night)
        .Field("text", &ShowTimeHelloPlayername::text)
        .Action("Greet", &ShowTimeHelloPlayername::Greet);
}

const TranslatedText& ShowTimeHelloPlayername::GreetingAt(int hour) const {
    // Night spans midnight and is tested first, which leaves the later tests only an upper bound
    // to check: 4 is Night, 5 Morning, 12 Noon, 16 Afrernoon, 17 and 21 Evening, 22 Night again.
    if (hour < 5 || hour >= 22) return Night;
    if (hour < 12) return Morning;
    if (hour == 12) return Noon;
    return hour < 17 ? Afrernoon : Evening;
}

void ShowTimeHelloPlayername::Greet() {
    const DateTime now = DateTime::Now();
    // Seconds since midnight, cut down to whole hours: 13:05 is 47100 s, and 47100 / 3600 gives
    // 13. Both readings come from one now, so they cannot fall on different days.
    const int hour = static_cast<int>((now.Seconds - now.Date().Seconds) / SecondsInHour);
    text->SetText(GreetingAt(hour).LastText() + "  " + Virtual::v->GetMyName());
}

REGISTER_COMPONENT(ShowPlayerCharacter, MenuBaseScript);

void ShowPlayerCharacter::Describe(TypeInfo<ShowPlayerCharacter>& type) {
    type.Field("Fallback", &ShowPlayerCharacter::Fallback);
}

void ShowPlayerCharacter::TheMenuOpened() {
    // Each opening builds a new figure, so the last one has to go first or they would pile up.
    Object().DestroyChildren();
    PlayerInventory& inventory = Virtual::Save()->Data.Inventory;
    const Ref<SceneObject> model = PrefabOf(AppearanceType::PlayerModel, inventory.Misc_PlayerModel().ItemName);
    // Fallback is dereferenced when no model is found, so it must be set.
    const Ref<SceneObject> figure = Instantiate(model ? *model : *Fallback, {.Parent = Object()});
    const Ref<SceneObject> hat = PrefabOf(AppearanceType::Hat, inventory.Misc_Hat().ItemName);
    // The hat hangs on a part of the new figure, so the figure has to exist first. Without a hat
    // or an attach point the character stays bareheaded.
    if (const Ref<SceneObject> head = figure->Find("HatAttachPoint"); hat && head) Instantiate(*hat, {.Parent = head});
}

REGISTER_COMPONENT(ShownWithGameServices, Component);

void ShownWithGameServices::OnStart() {
    // The cast gives null for any other kind of account, which hides the object. It is decided
    // once, at the start.
    Object().SetActive(dynamic_cast<GooglePlayProcess*>(&*AccountProcess::currentInstance) != nullptr);
}

} // namespace game
