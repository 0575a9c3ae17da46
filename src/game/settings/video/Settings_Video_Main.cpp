/*
 * Runs the cycle of the graphics settings: load, change, apply, then confirm or revert, and save.
 * A changed widget raises a flag on itself and on Settings_Video_Main; ShowReturnMessage applies
 * the block and either saves at once or opens the dialog with a timer. Presets and reverts go
 * through the task queue, so their work happens after the call has returned. The countdown only
 * displays the time; the revert hangs on the timer in Settings_Video_Main.
 */
#include "game/settings/video/Settings_Video_Main.h"

#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Ui.h"
#include "game/framework/TaskOnFrame.h"

namespace game {

namespace {

/// Calls a method in a later frame, if its object is still there.
template <class T, class Result>
void Defer(Ref<T> object, Result (T::*method)()) {
    TaskOnFrame::instance->AddTask([object, method] {
        if (object) ((*object).*method)();
    });
}

} // namespace

REGISTER_COMPONENT(Settings_Video_WorkBase, Component);

void Settings_Video_WorkBase::Describe(TypeInfo<Settings_Video_WorkBase>& type) {
    type.Field("IsGlobalSetting", &Settings_Video_WorkBase::IsGlobalSetting)
        .Field("Main", &Settings_Video_WorkBase::Main);
}

bool Settings_Video_WorkBase::ApplySetting() {
    Apply();
    // The flag stays up until SaveAllSetting, so applying twice before a save still asks for
    // confirmation.
    return hasChanges && IsGlobalSetting;
}

void Settings_Video_WorkBase::SaveAllSetting() {
    Store();
    hasChanges = false;
}

void Settings_Video_WorkBase::MarkChanged() {
    // The setting's own flag decides whether it needs confirmation; the one on Main tells the
    // block that there is something to apply.
    hasChanges = Main->hasAnyChanges = true;
}

REGISTER_COMPONENT(Settings_Video_Main, Component);

void Settings_Video_Main::Describe(TypeInfo<Settings_Video_Main>& type) {
    type.Field("AllSettings", &Settings_Video_Main::AllSettings)
        .Field("ReturnToLastSetting", &Settings_Video_Main::ReturnToLastSetting)
        .Field("PresetDrop", &Settings_Video_Main::PresetDrop)
        .Field("PresetNames", &Settings_Video_Main::PresetNames)
        .State("LockedPreset", &Settings_Video_Main::LockedPreset)
        .State("hasAnyChanges", &Settings_Video_Main::hasAnyChanges)
        .Action("ApplyPreset", &Settings_Video_Main::ApplyPreset)
        .Action("ShowReturnMessage", &Settings_Video_Main::ShowReturnMessage)
        .Action("DoReturnSettings", &Settings_Video_Main::DoReturnSettings)
        .Action("DoCloseReturnSettings", &Settings_Video_Main::DoCloseReturnSettings);
}

void Settings_Video_Main::StartUp() {
    // OnCreate calls this too, so an earlier call from elsewhere must not lead to a second setup,
    // which would register the widgets' handlers again.
    if (std::exchange(Awaked, true)) return;
    std::vector<std::string> names;
    for (const TranslatedText& name : PresetNames) names.push_back(name.LastText());
    PresetDrop->SetOptions(std::move(names));
    LockedPreset = Preferences::GetInt("ActivePreset");
    // A stored number outside 0 to 3 falls back to the first preset.
    if (LockedPreset < 0 || LockedPreset > CustomPreset) LockedPreset = 0;
    PresetDrop->SetValue(LockedPreset);
    // Has to come before loading: a drop-down setting fills its options here, and then checks the
    // stored index against them.
    for (const auto& setting : AllSettings) setting->DoAwake();
    LoadSettingsFromSave();
}

void Settings_Video_Main::ApplyPreset(int preset) {
    // CustomPreset lies above HighestPreset, so choosing it changes no setting and is only
    // recorded. Choosing the current preset again does no work either.
    if (preset <= HighestPreset && preset != LockedPreset) {
        for (const auto& setting : AllSettings) {
            setting->SetToPreset(preset);
            // Applying is queued before saving, for one setting after another, which spreads the
            // cost of a preset beyond this call.
            Defer(setting, &Settings_Video_WorkBase::ApplySetting);
            Defer(setting, &Settings_Video_WorkBase::SaveAllSetting);
        }
        hasAnyChanges = false;
    }
    LockedPreset = preset;
    Preferences::SetInt("ActivePreset", preset);
}

void Settings_Video_Main::ShowReturnMessage() {
    // While the dialog is open a second call is ignored; otherwise it would start another timer.
    if (returnToLastActive || !hasAnyChanges) return;
    if (DoApplySettings()) {
        ReturnToLastSetting->SetActive(returnToLastActive = true);
        InvokeAfter("DoReturnSettings", SecondsToConfirm);
    } else {
        DoSaveSettings();
    }
    // Settings picked by hand no longer match a preset. With this value ApplyPreset only records
    // the choice and leaves the settings as they are.
    ApplyPreset(CustomPreset);
    PresetDrop->SetValue(CustomPreset);
}

void Settings_Video_Main::DoReturnSettings() {
    // The player can revert before the time is up, and then the timer must not revert again.
    CancelInvoke("DoReturnSettings");
    for (const auto& setting : AllSettings) Defer(setting, &Settings_Video_WorkBase::ReturnSetting);
    // Queued behind the reverts, because closing also saves: run any earlier, it would store the
    // values that were just rejected.
    Defer(Ref<Settings_Video_Main>(*this), &Settings_Video_Main::DoCloseReturnSettings);
}

void Settings_Video_Main::DoCloseReturnSettings() {
    // Keeping the change has to stop the timer as well, or the revert would still come and
    // overwrite whatever the player changes next.
    CancelInvoke("DoReturnSettings");
    ReturnToLastSetting->SetActive(returnToLastActive = false);
    DoSaveSettings();
    hasAnyChanges = false;
}

bool Settings_Video_Main::DoApplySettings() {
    bool needsConfirming = false;
    // The call must run for each setting. A short-circuiting "or" would stop applying after the
    // first one that needs confirmation.
    for (const auto& setting : AllSettings) needsConfirming |= setting->ApplySetting();
    return needsConfirming;
}

void Settings_Video_Main::DoSaveSettings() {
    for (const auto& setting : AllSettings) setting->SaveAllSetting();
    Preferences::Save();
}

void Settings_Video_Main::LoadSettingsFromSave() {
    for (const auto& setting : AllSettings) setting->LoadFromSave();
}

REGISTER_COMPONENT(Settings_Video_ResetTimer, Component);

void Settings_Video_ResetTimer::Describe(TypeInfo<Settings_Video_ResetTimer>& type) {
    type.Field("Text", &Settings_Video_ResetTimer::Text).Action("UpdateTime", &Settings_Video_ResetTimer::UpdateTime);
}

void Settings_Video_ResetTimer::OnEnable() {
    timeBeforeReset = Settings_Video_Main::SecondsToConfirm;
    // Shows 15 at once; the repeats begin a second later with 14, so 0 appears after 15 seconds.
    UpdateTime();
    InvokeEvery("UpdateTime", 1, 1);
}

void Settings_Video_ResetTimer::UpdateTime() {
    Text->SetText(std::to_string(timeBeforeReset--));
}

REGISTER_COMPONENT(Settings_Video_VRAM_Info, Component);

void Settings_Video_VRAM_Info::Describe(TypeInfo<Settings_Video_VRAM_Info>& type) {
    type.Field("Fill", &Settings_Video_VRAM_Info::Fill)
        .Field("Info", &Settings_Video_VRAM_Info::Info)
        .Field("AddMemory", &Settings_Video_VRAM_Info::AddMemory)
        .Field("GraphicsMemorySize", &Settings_Video_VRAM_Info::GraphicsMemorySize)
        .Action("Refresh", &Settings_Video_VRAM_Info::Refresh);
}

void Settings_Video_VRAM_Info::Refresh() {
    constexpr std::int64_t Megabyte = 1 << 20;
    // Both terms are in bytes, and the division drops the fraction: 300.9 megabytes shows as 300.
    const std::int64_t megabytes = (Graphics::TextureBytes() + AddMemory) / Megabyte;
    // The lower bound avoids a division by zero when the size is set to 0. A use of 512 out of
    // 1024 fills half the bar.
    Fill->FillAmount = static_cast<float>(megabytes) / static_cast<float>(std::max(GraphicsMemorySize, 1));
    Info->SetText(fmt::format("{} / {}", megabytes, GraphicsMemorySize));
}

} // namespace game
