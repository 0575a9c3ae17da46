#pragma once

#include "game/Game.h"

namespace engine {
struct Picture;
}

namespace game {

/// The names are part of resource names, and the values travel between players.
enum class GamemodeType { None = -1, Mafia, Surf, Bhop, Minigames, Golf, Sandbox, Murder, FFA, ZombieMode };

/// The map ID that stands for a map made by a player.
constexpr int UserMapID = 1000;

/// The shapes of catalogue pictures.
enum class IconType { Scale2x1, Scale1x2, Scale1x1 };

/// The names and pictures that modes and maps have in common.
struct CatalogueEntry {
    /// In the player's language.
    std::string ShowName() const;
    std::string EnglishName() const;

    // An unknown picture gives the placeholder of its shape.
    Asset<Picture> Icon1x1() const { return Icon(Icon1x1_Path, IconType::Scale1x1); }
    Asset<Picture> Icon2x1() const { return Icon(Icon2x1_Path, IconType::Scale2x1); }
    Asset<Picture> Icon1x2() const { return Icon(Icon1x2_Path, IconType::Scale1x2); }
    Asset<Picture> Icon1x1_Small() const { return Icon(Icon1x1_Path_Small, IconType::Scale1x1); }
    Asset<Picture> Icon2x1_Small() const { return Icon(Icon2x1_Path_Small, IconType::Scale2x1); }
    Asset<Picture> Icon1x2_Small() const { return Icon(Icon1x2_Path_Small, IconType::Scale1x2); }
    Asset<Picture> Icon2x1_Blured() const { return Icon(Icon2x1_Path + "_Blured", IconType::Scale2x1); }

    /// For a map, its scene.
    std::string GlobalName;
    /// In the order of `Language::Langs`. The game's own entries show only the first two, English and Russian.
    std::vector<std::string> LocalNames;
    bool AutoBIG = false;
    /// Names in content/pictures. In the catalogue, one that is left out is the wide one.
    std::string Icon1x2_Path, Icon1x1_Path, Icon2x1_Path;
    std::string Icon1x2_Path_Small, Icon1x1_Path_Small, Icon2x1_Path_Small;
    /// Only for maps: made by a player, and the key under which its files are found.
    bool isUser = false;
    std::string AdditionInfo;

protected:
    Asset<Picture> Icon(const std::string& path, IconType shape) const;
};

/// One map of a game mode.
struct GamemodeMapDB : CatalogueEntry {
    static void Describe(TypeInfo<GamemodeMapDB>& type);

    Asset<Picture> GetIconByScreenSize() const { return Icon2x1_Blured(); }

    /// The record as the map vote sends it: JSON in Base64.
    std::string Serialize() const;
    /// Nothing for a malformed text.
    static std::optional<GamemodeMapDB> Deserialize(std::string_view text);
};

/// One game mode with its maps.
struct GamemodeDB : CatalogueEntry {
    static constexpr std::string_view Folder = "catalogues";
    static void Describe(TypeInfo<GamemodeDB>& type);
    void Finish();

    int GamemodeID() const { return static_cast<int>(GamemodeType); }

    Asset<Picture> Icon1x1_Blured() const { return Icon(Icon1x1_Path + "_Blured", IconType::Scale1x1); }
    Asset<Picture> Icon1x2_Blured() const { return Icon(Icon1x2_Path + "_Blured", IconType::Scale1x2); }

    /// Null, or -1, when there is none.
    const GamemodeMapDB* MapAt(int mapID) const;
    const GamemodeMapDB* FindMap(std::string_view globalName) const { return MapAt(FindMapID(globalName)); }
    int FindMapID(std::string_view globalName) const;

    game::GamemodeType GamemodeType = game::GamemodeType::None;
    std::string Gamemode_Icon_Path;
    /// An index into this list is a map ID.
    std::vector<GamemodeMapDB> Maps;
};

/// All game modes, in the order that the lobby offers them.
struct GamemodesDB {
    static constexpr std::string_view Folder = "catalogues";
    static void Describe(TypeInfo<GamemodesDB>& type);

    /// By type, or by the type's value. Null, or -1, when there is none.
    Asset<GamemodeDB> FindGamemode(GamemodeType type) const;
    Asset<GamemodeDB> FindGamemode(int type) const { return FindGamemode(static_cast<GamemodeType>(type)); }
    int FindGamemodeID(GamemodeType type) const;

    std::vector<std::string> MenuBundles;
    std::vector<Asset<GamemodeDB>> AllGamemodes;
};

} // namespace game
