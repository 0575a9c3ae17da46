#pragma once

#include "game/framework/TranslatedText.h"
#include "game/framework/Virtual.h"
#include "game/menu/MenuBaseScript.h"

namespace game {

/// Objects shown only while a mode of that type is chosen.
struct GamemodeSettings {
    static void Describe(TypeInfo<GamemodeSettings>& type);

    GamemodeType Gamemode = GamemodeType::None;
    std::vector<Ref<SceneObject>> Objects;
};

/// One platform's widgets of a page that chooses a room.
struct ServerCreatorObjects {
    static void Describe(TypeInfo<ServerCreatorObjects>& type);

    Ref<SceneObject> All;
    GamePlatform Platform = GamePlatform::Android;
    Ref<UI_SelectBase> Maps, Gamemode;
    /// Holds the map selector.
    Ref<SceneObject> MapSelectAll;
    // Room creation only.
    Ref<InputField> ServerName;
    std::vector<GamemodeSettings> GM_Settings;
    // Quick join only.
    Ref<SceneObject> NotFindMessage;
};

/// What room creation and quick join share: a selector of modes and one of maps, each led by an entry for "any".
class RoomChoicePage : public MenuBaseScript {
public:
    static void Describe(TypeInfo<RoomChoicePage>& type);

    TranslatedText AnyText;
    Asset<Picture> AnyGamemode, AnyMap;
    std::vector<ServerCreatorObjects> Objects;

protected:
    /// The running platform's.
    ServerCreatorObjects& Shown();
    void ListModes();
    /// Hides the map selector for -1.
    void ListMaps(int gamemodeID);
};

} // namespace game
