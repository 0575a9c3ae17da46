/*
 * Ties the controls of the settings screens to the stores behind them. The slider and toggle bases
 * subscribe to their control when created and fill it from the virtual Stored at each enabling;
 * subclasses supply that value and the handler that writes a change back to preferences, audio or
 * save data. MaxFramerate instead takes its value through an action and polls the screen for its
 * highlight, and ChangeAvatarURL also listens for loading errors from SpriteDatabase.
 */
#include "game/settings/SettingControls.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/resources/SpriteDatabase.h"
#include "game/profile/SaveController.h"
#include "game/settings/performance/LodController.h"

namespace game {

REGISTER_COMPONENT(SliderSetting, Component);
REGISTER_COMPONENT(ChangeShaderLOD, SliderSetting);
REGISTER_COMPONENT(Settings_Sound, SliderSetting);
REGISTER_COMPONENT(ToggleSetting, Component);
REGISTER_COMPONENT(Settings_ShowBlood, ToggleSetting);
REGISTER_COMPONENT(Settings_Gameplay_VoiceChat, ToggleSetting);
REGISTER_COMPONENT(ChangePlayerName, Component);

void SliderSetting::OnCreate() {
    Get<Slider>()->Changed.Add(this, &SliderSetting::SensChanged);
}

void SliderSetting::OnEnable() {
    // Reading at each enabling, not just at creation, picks up a value that changed while the
    // control was hidden.
    Get<Slider>()->SetValue(Stored());
}

REGISTER_COMPONENT(ChangeSensetivity, SliderSetting);

void ChangeSensetivity::Describe(TypeInfo<ChangeSensetivity>& type) {
    type.Field("MySensName", &ChangeSensetivity::MySensName);
}

float ChangeSensetivity::Stored() const {
    // The preference's name comes from content, so several sliders can each keep a sensitivity of
    // their own.
    return Preferences::GetFloat(MySensName, 1);
}

void ChangeSensetivity::SensChanged(float value) {
    Preferences::SetFloat(MySensName, value);
}

float ChangeShaderLOD::Stored() const {
    // Integer division drops any remainder: if Step were 100, a stored 250 would show as position
    // 2, which is written back as 200.
    const int steps = Preferences::GetInt("ShaderLOD") / LodController::Step;
    return static_cast<float>(steps);
}

void ChangeShaderLOD::SensChanged(float value) {
    const int level = static_cast<int>(value) * LodController::Step;
    Preferences::SetInt("ShaderLOD", level);
    // The preference is already stored by now, so the choice is kept even when no controller
    // exists to apply it.
    if (LodController::instance) LodController::instance->SetLod(level);
}

float Settings_Sound::Stored() const {
    // The slider shows the volume in force, not the stored preference.
    return Audio::MasterVolume();
}

void Settings_Sound::SensChanged(float value) {
    Audio::SetMasterVolume(value);
    Preferences::SetFloat("AudioVolume", value);
}

void ToggleSetting::OnCreate() {
    Get<Toggle>()->Changed.Add(this, &ToggleSetting::Seted);
}

void ToggleSetting::OnEnable() {
    Get<Toggle>()->SetOn(Stored());
}

REGISTER_COMPONENT(Settings_ShowBool, ToggleSetting);

void Settings_ShowBool::Describe(TypeInfo<Settings_ShowBool>& type) {
    type.Field("Variable", &Settings_ShowBool::Variable).Field("DefaultValue", &Settings_ShowBool::DefaultValue);
}

bool Settings_ShowBool::Stored() const {
    return MonoExtensions::GetBool(Variable, DefaultValue);
}

void Settings_ShowBool::Seted(bool value) {
    MonoExtensions::SetBool(Variable, value);
}

bool Settings_ShowBlood::Stored() const {
    return Virtual::Save()->Data.BloodEnabled;
}

void Settings_ShowBlood::Seted(bool value) {
    // This changes the loaded save data and does not itself start a save.
    Virtual::Save()->Data.BloodEnabled = value;
}

bool Settings_Gameplay_VoiceChat::Stored() const {
    // The stored flag means disabled, so the toggle is on when voice chat is off.
    return Virtual::Save()->Data.VoiceDisabled;
}

void Settings_Gameplay_VoiceChat::Seted(bool value) {
    Virtual::Save()->Data.VoiceDisabled = value;
}

void ChangePlayerName::OnCreate() {
    Get<InputField>()->Changed.Add(this, &ChangePlayerName::NameChanged);
}

void ChangePlayerName::OnEnable() {
    Get<InputField>()->SetText(Virtual::v->GetMyName());
}

void ChangePlayerName::NameChanged(const std::string& name) {
    Virtual::v->SetMyName(name);
}

REGISTER_COMPONENT(MaxFramerate, ChoiceHighlight);

void MaxFramerate::Describe(TypeInfo<MaxFramerate>& type) {
    type.Field("AndZero", &MaxFramerate::AndZero).Action("SetFramerate", &MaxFramerate::SetFramerate);
}

int MaxFramerate::Stored() {
    constexpr int Default = 130;
    return Preferences::GetInt("MaxFPS", Default);
}

void MaxFramerate::SetFramerate(int rate) {
    Screen::SetFrameCap(rate);
    Preferences::SetInt("MaxFPS", rate);
}

void MaxFramerate::OnCreate() {
    // Every instance applies the same stored cap, so several of them in one scene do not conflict.
    Screen::SetFrameCap(Stored());
}

void MaxFramerate::OnLateUpdate() {
    // Polling the actual cap makes each choice follow a change made through another. With AndZero,
    // a choice of 130 is also highlighted while the cap is 0.
    const bool chosen = Screen::FrameCap() == myValue || (AndZero && Screen::FrameCap() == 0);
    Paint(chosen, chosen);
}

REGISTER_COMPONENT(ChangeAvatarURL, Component);

void ChangeAvatarURL::Describe(TypeInfo<ChangeAvatarURL>& type) {
    type.Field("URL", &ChangeAvatarURL::URL)
        .Field("LoadAvatars", &ChangeAvatarURL::LoadAvatars)
        .Field("Error_WrongURL", &ChangeAvatarURL::Error_WrongURL)
        .Field("Error_WrondSize", &ChangeAvatarURL::Error_WrondSize)
        .Action("ChangeLoadAvatars", &ChangeAvatarURL::ChangeLoadAvatars)
        .Action("URL_Replace", &ChangeAvatarURL::URL_Replace)
        .Action("CloseError", &ChangeAvatarURL::CloseError);
}

void ChangeAvatarURL::OnCreate() {
    // SpriteDatabase::instance must be set before this component is created.
    SpriteDatabase::instance->OnError.Add(this, &ChangeAvatarURL::CatchError);
    CloseError();
    URL->SetText(SpriteDatabase::GetMyAvatarURL());
    LoadAvatars->SetOn(SpriteDatabase::LoadAvatars());
}

void ChangeAvatarURL::ChangeLoadAvatars(bool load) {
    SpriteDatabase::SetLoadAvatars(load);
}

void ChangeAvatarURL::URL_Replace(const std::string& address) {
    // Loading is switched on before the address changes, and the toggle is then set to match.
    ChangeLoadAvatars(true);
    LoadAvatars->SetOn(true);
    SpriteDatabase::SetMyAvatarURL(address);
}

void ChangeAvatarURL::CatchError(const std::string& address, SpriteLoadingError reason) {
    // Errors may concern other addresses, including one replaced in the meantime; only the current
    // one is reported here.
    if (address != SpriteDatabase::GetMyAvatarURL()) return;
    const bool wrongSize = reason == SpriteLoadingError::WrongSize;
    // An image of the wrong size clears both the field and the stored address. After other errors
    // the address stays, so it can be corrected.
    if (wrongSize) {
        URL->SetText("");
        SpriteDatabase::SetMyAvatarURL("");
    }
    (wrongSize ? Error_WrondSize : Error_WrongURL)->SetActive(true);
}

void ChangeAvatarURL::CloseError() {
    Error_WrongURL->SetActive(false);
    Error_WrondSize->SetActive(false);
}

} // namespace game
