/*
 * Decides whether an object is shown from preferences, room rules, platform and similar
 * conditions. Most toggles only supply Shown; the shared base calls it on creation, and again each
 * second for those that ask to repeat, then applies the answer to the target. An empty answer
 * means no change, which lets some toggles hide an object without ever showing it. The key toggle
 * stands apart and flips its target on a press.
 */
#include "game/hud/toggles/SetActiveBy.h"

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"

#include <algorithm>

namespace game {

namespace {

// Gives false or nothing, never true. A toggle built on it can therefore share a target with
// others without switching on what they have hidden.
std::optional<bool> HiddenIf(bool condition) {
    return condition ? std::optional(false) : std::nullopt;
}

} // namespace

REGISTER_COMPONENT(SetActiveBase, Component);
REGISTER_COMPONENT(SetActiveByCondition, SetActiveBase);
REGISTER_COMPONENT(SetActiveByBool, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByEnabled, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByGameMode, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByGameRule, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByGameSetting, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByGolfInput, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByOffline, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByPlatform, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByShaderSupport, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByShop, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveBySteam, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByScreenRecorder, SetActiveByCondition);
REGISTER_COMPONENT(SetActiveByKey, SetActiveBase);

void SetActiveBase::Describe(TypeInfo<SetActiveBase>& type) {
    type.Field("go", &SetActiveBase::go);
}

void SetActiveByCondition::Describe(TypeInfo<SetActiveByCondition>& type) {
    type.Action("Check", &SetActiveByCondition::Check);
}

// The immediate Check sets the state at creation; the timer's first call comes a second later.
// Toggles that don't repeat are tested here once, so later changes to their condition go unnoticed
// unless Check is called again.
void SetActiveByCondition::OnCreate() {
    if (Repeats()) InvokeEvery("Check", 1, 1);
    Check();
}

void SetActiveByCondition::Check() {
    if (const std::optional<bool> shown = Shown()) Target().SetActive(*shown);
}

void SetActiveByBool::Describe(TypeInfo<SetActiveByBool>& type) {
    type.Field("Tag", &SetActiveByBool::Tag)
        .Field("DefaultState", &SetActiveByBool::DefaultState)
        .Field("Negative", &SetActiveByBool::Negative);
}

// The inequality works as an optional inversion: a true preference with Negative set gives false,
// and a false one gives true. DefaultState is inverted in the same way.
std::optional<bool> SetActiveByBool::Shown() const {
    return MonoExtensions::GetBool(Tag, DefaultState) != Negative;
}

void SetActiveByEnabled::Describe(TypeInfo<SetActiveByEnabled>& type) {
    type.Field("MenuOpened", &SetActiveByEnabled::MenuOpened)
        .Action("ChangeOpenedState", &SetActiveByEnabled::ChangeOpenedState);
}

// This toggle doesn't repeat, so it must call Check itself after the flip. Listeners are told last
// and find the target already in its new state.
void SetActiveByEnabled::ChangeOpenedState() {
    MenuOpened = !MenuOpened;
    Check();
    OnStateChanged.Raise(MenuOpened);
}

void SetActiveByGameMode::Describe(TypeInfo<SetActiveByGameMode>& type) {
    type.Field("Gamemode", &SetActiveByGameMode::Gamemode).Field("Negative", &SetActiveByGameMode::Negative);
}

// With Negative set, the comparison is turned round and the target shows in every mode but the
// chosen one.
std::optional<bool> SetActiveByGameMode::Shown() const {
    return (Virtual::getGamemodeID() == static_cast<int>(Gamemode)) != Negative;
}

void SetActiveByGameRule::Describe(TypeInfo<SetActiveByGameRule>& type) {
    type.Field("Key", &SetActiveByGameRule::Key).Field("EnabledValue", &SetActiveByGameRule::EnabledValue);
}

// Case and surrounding spaces don't matter: " True " becomes "true". The fallback is "false", so
// with EnabledValue off the target shows when the rule falls back to it.
std::optional<bool> SetActiveByGameRule::Shown() const {
    return (ToLower(Trim(Virtual::GetGameSetting(Key, "false"))) == "true") == EnabledValue;
}

void SetActiveByGameSetting::Describe(TypeInfo<SetActiveByGameSetting>& type) {
    type.Field("EnableIn", &SetActiveByGameSetting::EnableIn);
}

// Without a main mode the target is shown whatever the list says. With one, an empty list hides
// it.
std::optional<bool> SetActiveByGameSetting::Shown() const {
    return !Virtual::v->HasMain || std::ranges::count(EnableIn, Virtual::v->MainGamemode) > 0;
}

void SetActiveByGolfInput::Describe(TypeInfo<SetActiveByGolfInput>& type) {
    type.Field("EnabledOnThisTypes", &SetActiveByGolfInput::EnabledOnThisTypes);
}

// An empty list hides the target. The setting is read again each second, so a change takes effect
// without recreating the object.
std::optional<bool> SetActiveByGolfInput::Shown() const {
    return std::ranges::count(EnabledOnThisTypes, GolfSettings::LineEnableType) > 0;
}

void SetActiveByOffline::Describe(TypeInfo<SetActiveByOffline>& type) {
    type.Field("DisableWhenOfflineIs", &SetActiveByOffline::DisableWhenOfflineIs);
}

// Only ever hides. With DisableWhenOfflineIs true, offline play hides the target, while online
// play leaves it as it was; with false it is the other way round.
std::optional<bool> SetActiveByOffline::Shown() const {
    return HiddenIf(Virtual::offlineMode() == DisableWhenOfflineIs);
}

void SetActiveByPlatform::Describe(TypeInfo<SetActiveByPlatform>& type) {
    type.Field("EnableOnPC", &SetActiveByPlatform::EnableOnPC)
        .Field("EnableOnMobile", &SetActiveByPlatform::EnableOnMobile);
}

// Any platform other than PC follows EnableOnMobile.
std::optional<bool> SetActiveByPlatform::Shown() const {
    return Virtual::Platform == GamePlatform::PC ? EnableOnPC : EnableOnMobile;
}

void SetActiveByShaderSupport::Describe(TypeInfo<SetActiveByShaderSupport>& type) {
    type.Field("shader", &SetActiveByShaderSupport::shader);
}

// A supported shader leaves the target's state alone and does not force it on.
std::optional<bool> SetActiveByShaderSupport::Shown() const {
    return HiddenIf(!Graphics::HasShader(shader));
}

void SetActiveByShop::Describe(TypeInfo<SetActiveByShop>& type) {
    type.Field("EnabledInGooglePlay", &SetActiveByShop::EnabledInGooglePlay);
}

void SetActiveByKey::Describe(TypeInfo<SetActiveByKey>& type) {
    type.Field("Key", &SetActiveByKey::Key).Field("OnlyInDevelop", &SetActiveByKey::OnlyInDevelop);
}

// Flips the target's own active flag, so each press reverses the last one even while a parent is
// hidden.
void SetActiveByKey::OnUpdate() {
    if (Input::WasPressed(Key)) Target().SetActive(!Target().IsActiveSelf());
}

} // namespace game
