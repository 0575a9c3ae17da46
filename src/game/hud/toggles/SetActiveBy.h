#pragma once

#include "engine/input/KeyCode.h"
#include "game/framework/Callbacks.h"
#include "game/framework/catalogues/GamemodeDB.h"
#include "game/modes/golf/GolfSettings.h"

// Toggles that depend on the device, the preferences and the room. MatchToggles.h has those that follow the match.

namespace game {

/// Shows or hides one object by a condition. One that keeps watching must not sit on that object.
class SetActiveBase : public Component {
public:
    static void Describe(TypeInfo<SetActiveBase>& type);

    /// Its own object when empty.
    Ref<SceneObject> go;

protected:
    SceneObject& Target() const { return go ? *go : Object(); }
};

/// Tests its condition when it is created, and if asked to, every second.
class SetActiveByCondition : public SetActiveBase {
public:
    static void Describe(TypeInfo<SetActiveByCondition>& type);

protected:
    /// Nothing leaves the target as it is.
    virtual std::optional<bool> Shown() const = 0;
    virtual bool Repeats() const { return false; }
    void Check();

private:
    void OnCreate() override;
};

/// By a boolean preference.
class SetActiveByBool : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByBool>& type);

    std::string Tag;
    bool DefaultState = false;
    bool Negative = false;

private:
    std::optional<bool> Shown() const override;
    bool Repeats() const override { return true; }
};

/// By a switch of its own.
class SetActiveByEnabled : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByEnabled>& type);

    void ChangeOpenedState();

    bool MenuOpened = false;
    VoidMethodBool OnStateChanged;

private:
    std::optional<bool> Shown() const override { return MenuOpened; }
};

/// In rooms of one mode.
class SetActiveByGameMode : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByGameMode>& type);

    GamemodeType Gamemode = GamemodeType::Mafia;
    /// In rooms of every other mode instead.
    bool Negative = false;

private:
    std::optional<bool> Shown() const override;
};

/// By one of the room's rules; anything but "true" counts as false.
class SetActiveByGameRule : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByGameRule>& type);

    std::string Key;
    bool EnabledValue = true;

private:
    std::optional<bool> Shown() const override;
};

/// By the build's main mode, if it has one.
class SetActiveByGameSetting : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByGameSetting>& type);

    std::vector<GamemodeType> EnableIn;

private:
    std::optional<bool> Shown() const override;
};

/// By how the golf force line is brought up.
class SetActiveByGolfInput : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByGolfInput>& type);

    std::vector<Golf_ForceLineEnableType> EnabledOnThisTypes;

private:
    std::optional<bool> Shown() const override;
    bool Repeats() const override { return true; }
};

/// Hides its target online or offline.
class SetActiveByOffline : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByOffline>& type);

    bool DisableWhenOfflineIs = true;

private:
    std::optional<bool> Shown() const override;
};

/// By the platform that the content is for.
class SetActiveByPlatform : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByPlatform>& type);

    bool EnableOnPC = false;
    bool EnableOnMobile = false;

private:
    std::optional<bool> Shown() const override;
};

/// Hides a target that needs a shader which the engine cannot draw with.
class SetActiveByShaderSupport : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByShaderSupport>& type);

    /// A name in content/shaders.
    std::string shader;

private:
    std::optional<bool> Shown() const override;
};

/// By the store of this build.
class SetActiveByShop : public SetActiveByCondition {
public:
    static void Describe(TypeInfo<SetActiveByShop>& type);

    bool EnabledInGooglePlay = false;

private:
    std::optional<bool> Shown() const override { return EnabledInGooglePlay; }
};

/// For what only another store's build offers.
class SetActiveBySteam : public SetActiveByCondition {
private:
    std::optional<bool> Shown() const override { return false; }
};

/// For the controls of a screen recorder, which this build lacks.
class SetActiveByScreenRecorder : public SetActiveByCondition {
private:
    std::optional<bool> Shown() const override { return false; }
};

/// Switched by a key.
class SetActiveByKey : public SetActiveBase {
public:
    static void Describe(TypeInfo<SetActiveByKey>& type);

    KeyCode Key = KeyCode::None;
    /// Keeps it from working in the released game.
    bool OnlyInDevelop = true;

private:
    void OnCreate() override { SetEnabled(!OnlyInDevelop); }
    void OnUpdate() override;
};

} // namespace game
