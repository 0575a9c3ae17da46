/*
 * Keeps on/off graphics settings in step between the toggle, the stored preference and the screen.
 * A change on the toggle only alters the state and marks it, while loading and presets also apply
 * it. The screen mode keeps a second copy of its last stored state, to which an unconfirmed change
 * can return.
 */
#include "game/settings/video/VideoSwitches.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/controls/Toggle.h"
#include "game/framework/MonoExtensions.h"

namespace game {

REGISTER_COMPONENT(Settings_Video_Switch, Settings_Video_WorkBase);

void Settings_Video_Switch::Describe(TypeInfo<Settings_Video_Switch>& type) {
    type.Action("SetNewSetting", &Settings_Video_Switch::SetNewSetting);
}

void Settings_Video_Switch::DoAwake() {
    if (const Ref<Toggle> toggle = Get<Toggle>()) toggle->Changed.Add(this, &Settings_Video_Switch::SetNewSetting);
}

void Settings_Video_Switch::LoadFromSave() {
    Show(MonoExtensions::GetBool(key, fallback));
    ApplySetting();
}

void Settings_Video_Switch::SetNewSetting(bool on) {
    // The exchange yields the former state, so a report of the state already held marks nothing.
    if (std::exchange(state, on) != on) MarkChanged();
}

void Settings_Video_Switch::Show(bool on) {
    // The state goes first, so that a change reported by the toggle during SetOn finds no
    // difference.
    state = on;
    if (const Ref<Toggle> toggle = Get<Toggle>()) toggle->SetOn(on);
}

void Settings_Video_Switch::ShowAndStore(bool on) {
    Show(on);
    Store();
    ApplySetting();
}

bool Settings_Video_Switch::HasStored() const {
    return Preferences::Has(std::string(key) + "B");
}

void Settings_Video_Switch::Store() {
    MonoExtensions::SetBool(key, state);
}

REGISTER_COMPONENT(Settings_Video_VSync, Settings_Video_Switch);
REGISTER_COMPONENT(Settings_Video_ScreenSpaceShadows, Settings_Video_Switch);
REGISTER_COMPONENT(Settings_Video_ScreenMode, Settings_Video_Switch);

void Settings_Video_VSync::Apply() {
    Screen::SetVSync(IsOn());
}

void Settings_Video_ScreenMode::LoadFromSave() {
    // With nothing stored, the window's present mode is taken over without applying anything.
    if (!HasStored()) return Show(saved = Screen::IsFullScreen());
    Settings_Video_Switch::LoadFromSave();
    saved = IsOn();
}

void Settings_Video_ScreenMode::ReturnSetting() {
    Show(saved);
    ApplySetting();
}

void Settings_Video_ScreenMode::Apply() {
    Screen::SetFullScreen(IsOn());
}

void Settings_Video_ScreenMode::Store() {
    Settings_Video_Switch::Store();
    // Storing moves the point to which ReturnSetting goes back.
    saved = IsOn();
}

REGISTER_COMPONENT(Settings_Video_ShowScreenMode, ChoiceHighlight);

void Settings_Video_ShowScreenMode::Describe(TypeInfo<Settings_Video_ShowScreenMode>& type) {
    type.Field("MyActive", &Settings_Video_ShowScreenMode::MyActive)
        .Field("Main", &Settings_Video_ShowScreenMode::Main);
}

} // namespace game
