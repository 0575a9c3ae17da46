#pragma once

#include "game/Game.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class PlayerOnServer_Main;

/// One player's row in the vote menu; its object is the row.
class VoteKickHelper : public Component {
public:
    static void Describe(TypeInfo<VoteKickHelper>& type);

    void Show(Ref<PlayerOnServer_Main> player);
    /// Votes, and returns to the game.
    void VoteKick();

    Ref<Image> Avatar;
    Ref<Text> Name;
    Ref<Text> Karma;
    Ref<SceneObject> VoteButton;

private:
    Ref<PlayerOnServer_Main> Player;
};

/// Lists the players to vote against, each time it is shown.
class VoteKickMenu : public Component {
public:
    static void Describe(TypeInfo<VoteKickMenu>& type);

    Ref<VoteKickHelper> PresetObject;
    Ref<SceneObject> Parrent;

private:
    void OnEnable() override;

    std::vector<Ref<VoteKickHelper>> Pool;
};

} // namespace game
