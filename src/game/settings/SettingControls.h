#pragma once

#include "game/framework/Callbacks.h"
#include "game/menu/widgets/SmallWidgets.h"

namespace game {

// Each setting sits on the object of its widget, shows the stored value when it appears, and stores every change.

/// Base of the settings with a slider.
class SliderSetting : public Component {
    virtual float Stored() const = 0;
    virtual void SensChanged(float value) = 0;
    void OnCreate() override;
    void OnEnable() override;
};

/// A factor that is 1 when unset, such as the look sensitivity on one axis.
class ChangeSensetivity : public SliderSetting {
public:
    static void Describe(TypeInfo<ChangeSensetivity>& type);

    std::string MySensName = "Sensitivity X";

private:
    float Stored() const override;
    void SensChanged(float value) override;
};

/// The shaders' level of detail, in steps.
class ChangeShaderLOD : public SliderSetting {
    float Stored() const override;
    void SensChanged(float value) override;
};

/// The master volume.
class Settings_Sound : public SliderSetting {
    float Stored() const override;
    void SensChanged(float value) override;
};

/// Base of the settings with a toggle.
class ToggleSetting : public Component {
    virtual bool Stored() const = 0;
    virtual void Seted(bool value) = 0;
    void OnCreate() override;
    void OnEnable() override;
};

/// Any boolean preference. Give it the default that the preference's reader uses.
class Settings_ShowBool : public ToggleSetting {
public:
    static void Describe(TypeInfo<Settings_ShowBool>& type);

    std::string Variable;
    bool DefaultValue = true;

private:
    bool Stored() const override;
    void Seted(bool value) override;
};

/// Whether hits draw blood.
class Settings_ShowBlood : public ToggleSetting {
    bool Stored() const override;
    void Seted(bool value) override;
};

/// On means that voice chat is off.
class Settings_Gameplay_VoiceChat : public ToggleSetting {
    bool Stored() const override;
    void Seted(bool value) override;
};

/// The player's name.
class ChangePlayerName : public Component {
    void OnCreate() override;
    void OnEnable() override;
    void NameChanged(const std::string& name);
};

/// The button of one frame-rate cap.
class MaxFramerate : public ChoiceHighlight {
public:
    static void Describe(TypeInfo<MaxFramerate>& type);

    static int Stored();
    void SetFramerate(int rate);

    /// Also lights up while there is no cap.
    bool AndZero = false;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
};

/// The avatar's address, and whether other players' avatars are downloaded.
class ChangeAvatarURL : public Component {
public:
    static void Describe(TypeInfo<ChangeAvatarURL>& type);

    void ChangeLoadAvatars(bool load);
    void URL_Replace(const std::string& address);
    void CloseError();

    Ref<InputField> URL;
    Ref<Toggle> LoadAvatars;
    Ref<SceneObject> Error_WrongURL, Error_WrondSize;

private:
    void OnCreate() override;
    void CatchError(const std::string& address, SpriteLoadingError reason);
};

} // namespace game
