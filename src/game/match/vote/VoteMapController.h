#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/catalogues/GamemodeDB.h"

namespace game {

class MapChanger;

/// The button, picture and texts of one slot of the map vote.
class VoteMapController : public Component {
public:
    static void Describe(TypeInfo<VoteMapController>& type);

    /// Casts the local vote, or withdraws it from this slot.
    void Vote();
    void ShowMap(const GamemodeMapDB& map);

    int myID = 0;
    Ref<MapChanger> Changer;
    /// Marks the local vote.
    Ref<SceneObject> MyOverdraw;
    Ref<Text> VoteText, MapName;
    Ref<Image> Icon;

private:
    bool myVoted = false;
};

/// One voter's picture.
class MapChangeAvatar : public Component {
public:
    static void Describe(TypeInfo<MapChangeAvatar>& type);

    Ref<Image> Avatar;
};

/// Shows who votes for a slot.
class AvatarVoteController : public Component {
public:
    static void Describe(TypeInfo<AvatarVoteController>& type);

    int myID = 0;
    Ref<MapChanger> Changer;
    Ref<MapChangeAvatar> Preset;
    Ref<SceneObject> Parrent;

private:
    void OnUpdate() override;

    std::vector<Ref<MapChangeAvatar>> Pool;
};

} // namespace game
