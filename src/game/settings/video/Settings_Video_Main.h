#pragma once

#include "game/framework/TranslatedText.h"
#include "game/menu/MenuTypes.h"

namespace game {

class Settings_Video_Main;

/// Base of the graphics settings. A change of the widget waits until it is applied, and then until it is saved.
class Settings_Video_WorkBase : public Component {
public:
    static void Describe(TypeInfo<Settings_Video_WorkBase>& type);

    virtual void DoAwake() {}
    /// Shows the stored value and applies it.
    virtual void LoadFromSave() = 0;
    /// Goes back to the saved value.
    virtual void ReturnSetting() { LoadFromSave(); }
    virtual void SetToPreset(int preset) = 0;
    /// Applies the widget's value. True when the player has to confirm it.
    virtual bool ApplySetting();
    void SaveAllSetting();

    /// A change needs the player's confirmation.
    bool IsGlobalSetting = false;
    Ref<Settings_Video_Main> Main;

protected:
    /// For changes made by the player.
    void MarkChanged();

private:
    virtual void Apply() {}
    virtual void Store() = 0;

    bool hasChanges = false;
};

/// The graphics settings as a block: presets, applying, and the timed revert of a change that is not confirmed.
class Settings_Video_Main : public Component {
public:
    static void Describe(TypeInfo<Settings_Video_Main>& type);
    static constexpr int HighestPreset = 2;
    static constexpr int CustomPreset = 3;
    static constexpr int SecondsToConfirm = 15;

    /// Applies what is stored; only the first call counts.
    void StartUp();
    void ApplyPreset(int preset);
    /// Applies the changes, and asks for confirmation or saves them.
    void ShowReturnMessage();
    /// Reverts.
    void DoReturnSettings();
    /// Keeps.
    void DoCloseReturnSettings();
    /// True when a setting needs confirmation.
    bool DoApplySettings();
    void DoSaveSettings();
    void LoadSettingsFromSave();

    std::vector<Ref<Settings_Video_WorkBase>> AllSettings;
    /// The confirmation dialog.
    Ref<SceneObject> ReturnToLastSetting;
    Ref<Dropdown> PresetDrop;
    std::vector<TranslatedText> PresetNames;
    bool hasAnyChanges = false;

private:
    void OnCreate() override { StartUp(); }

    bool Awaked = false;
    bool returnToLastActive = false;
    int LockedPreset = 0;
};

/// The confirmation dialog's countdown.
class Settings_Video_ResetTimer : public Component {
public:
    static void Describe(TypeInfo<Settings_Video_ResetTimer>& type);

    Ref<engine::Text> Text;

private:
    void OnEnable() override;
    void OnDisable() override { CancelInvoke(); }
    void UpdateTime();

    int timeBeforeReset = 0;
};

/// An estimate of the memory that textures take.
class Settings_Video_VRAM_Info : public Component {
public:
    static void Describe(TypeInfo<Settings_Video_VRAM_Info>& type);

    void Refresh();

    Ref<Image> Fill;
    Ref<Text> Info;
    /// In bytes.
    std::int64_t AddMemory = 0;
    /// In megabytes. OpenGL ES cannot tell, so content does.
    int GraphicsMemorySize = 1024;
};

} // namespace game
