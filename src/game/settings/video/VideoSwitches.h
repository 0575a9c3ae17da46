#pragma once

#include "game/menu/widgets/SmallWidgets.h"
#include "game/settings/video/Settings_Video_Main.h"

namespace game {

/// Base of the graphics settings that are on or off. A toggle on the same object shows and changes the state.
class Settings_Video_Switch : public Settings_Video_WorkBase {
public:
    static void Describe(TypeInfo<Settings_Video_Switch>& type);

    void DoAwake() override;
    void LoadFromSave() override;
    void SetNewSetting(bool on);
    bool IsOn() const { return state; }

protected:
    Settings_Video_Switch(std::string_view key, bool fallback) : key(key), fallback(fallback) {}
    /// Takes a state without counting that as the player's change.
    void Show(bool on);
    /// A preset's value: shown, stored at once and applied.
    void ShowAndStore(bool on);
    /// The player, or a preset, has stored a state.
    bool HasStored() const;
    void Store() override;

private:
    std::string_view key;
    bool fallback;
    bool state = false;
};

/// Vertical sync.
class Settings_Video_VSync : public Settings_Video_Switch {
public:
    Settings_Video_VSync() : Settings_Video_Switch("VSync", false) {}
    void SetToPreset(int) override { ShowAndStore(false); }

private:
    void Apply() override;
};

/// Only stored: the renderer has no such shadows.
class Settings_Video_ScreenSpaceShadows : public Settings_Video_Switch {
public:
    Settings_Video_ScreenSpaceShadows() : Settings_Video_Switch("ScreenSpaceShadows", true) {}
    void SetToPreset(int preset) override { ShowAndStore(preset == Settings_Video_Main::HighestPreset); }
};

/// Full screen or a window. Until the player has chosen, the game keeps the window that it was started with.
class Settings_Video_ScreenMode : public Settings_Video_Switch {
public:
    Settings_Video_ScreenMode() : Settings_Video_Switch("Screenmanager Is Fullscreen mode", true) {}
    void LoadFromSave() override;
    void ReturnSetting() override;
    /// A quality preset leaves the window as it is: only the player changes it, and confirms.
    void SetToPreset(int) override {}

private:
    void Apply() override;
    void Store() override;

    bool saved = false;
};

/// The button of one screen mode.
class Settings_Video_ShowScreenMode : public ChoiceHighlight {
public:
    static void Describe(TypeInfo<Settings_Video_ShowScreenMode>& type);

    bool MyActive = false;
    Ref<Settings_Video_ScreenMode> Main;

private:
    void OnLateUpdate() override { Paint(Main->IsOn() == MyActive, Main->IsOn() == MyActive); }
};

} // namespace game
