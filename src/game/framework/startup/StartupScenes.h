#pragma once

#include "game/Game.h"

namespace game {

/// Asks once for the privacy policy to be accepted; on later starts it moves on at once.
class PreLogo : public Component {
public:
    static void Describe(TypeInfo<PreLogo>& type);

    void Accept();
    void OpenPolicy() const;

    std::string NextScene;
    std::string URL;
    /// The button that opens the address; hidden while there is none.
    Ref<SceneObject> Link;

private:
    void OnCreate() override;
};

/// Reports the start of the game, and moves on when the logo's animation has ended.
class LogoStart : public Component {
public:
    static void Describe(TypeInfo<LogoStart>& type);

    /// For the animation to call.
    void End() { Ended = true; }

    std::string NextSceneBundling;
    bool Ended = false;

private:
    void OnStart() override;
    Routine LoadWhenEnded();
};

/// Loads another scene as soon as it starts.
class LoadNextScene : public Component {
public:
    static void Describe(TypeInfo<LoadNextScene>& type);

    std::string NextScene;

private:
    void OnStart() override { Scenes::Load(NextScene); }
};

} // namespace game
