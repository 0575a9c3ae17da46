// The hub's room creation, and its lookups of the current room's entries.
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"

#include "core/Text.h"

namespace game {
namespace {

// A missing entry reads as empty text, so it ends as -1 just like one that is not a number.
int NumberEntry(std::string_view key) {
    return ParseInt(Virtual::GetGameSetting(key, "")).value_or(-1);
}

} // namespace

void Virtual::CreateServer(const std::string& ServerName, unsigned MaxPlayers, int GamemodeID, int MapID,
                           const std::string& MapName, const std::string& AddativeData, const std::string& Password,
                           bool usePassword, const std::vector<ServerGameSetting>& GameSettings,
                           const std::string& Version) {
    // No room is made in this case and the request is not kept; the caller has to ask again once
    // connected.
    if (!NetworkReady()) {
        Connect();
        Log::Info("Connecting");
        return;
    }
    // An empty password means an open room, whatever the caller asked for.
    usePassword = usePassword && !Password.empty();
    if (GamemodeID == -1) GamemodeID = static_cast<int>(Random::Index(Gamemodes().size()));
    Log::Info("Gamemode {}", GamemodeID);
    // `at` throws for an ID outside the list. The mode must be settled first, because a random map
    // is drawn from that mode's own maps.
    const GamemodeDB& mode = *Gamemodes().at(GamemodeID);
    if (MapID == -1) MapID = static_cast<int>(Random::Index(mode.Maps.size()));

    // "gamemode" holds the mode's own value, not its index in the list, and `getGamemode` searches
    // by that value. "map" does hold an index, into the mode's `Maps`.
    std::vector<KeyValueSetting> data{{"map", std::to_string(MapID)},
                                      {"mapName", MapName},
                                      {"AddativeData", AddativeData},
                                      {"gamemode", std::to_string(mode.GamemodeID())},
                                      {"version", Version}};
    for (const ServerGameSetting& setting : GameSettings) data.push_back({setting.Key, setting.Value});

    // The player limit is kept in one byte, so it must not exceed 255.
    RoomData room("", "", "", 0, ServerName, 1, static_cast<std::uint8_t>(MaxPlayers), std::move(data), {});
    Log::Info("Created Room {} {}", room.ToString(), BoolText(usePassword));
    // The password is set after the room has been logged, so that log line does not contain it.
    if (usePassword) room.ChangePassword(Password, true);
    VelmoraNetwork::JoinOrCreateRoom(room);
    Log::Info("Start Game");
}

int Virtual::getGamemodeID() {
    return NumberEntry("gamemode");
}

int Virtual::getMapID() {
    return NumberEntry("map");
}

Asset<GamemodeDB> Virtual::getGamemode() {
    return ObjectInPool::GamemodesDB().FindGamemode(getGamemodeID());
}

const GamemodeMapDB* Virtual::getMap() {
    const Asset<GamemodeDB> mode = getGamemode();
    // An unknown mode and a map index outside its list, -1 included, both give null.
    return mode ? mode->MapAt(getMapID()) : nullptr;
}

std::string Virtual::ServerShowMapName() {
    const GamemodeMapDB* map = getMap();
    return map ? map->ShowName() : "";
}

std::vector<GamemodeMapDB> Virtual::GetAllMaps() {
    const Asset<GamemodeDB> mode = getGamemode();
    return mode ? mode->Maps : std::vector<GamemodeMapDB>();
}

std::string Virtual::ServerName() {
    const auto room = VelmoraNetwork::CurrentRoom();
    return room ? room->Name() : "";
}

int Virtual::MaxPlayers() {
    const auto room = VelmoraNetwork::CurrentRoom();
    return room ? room->MaxPlayers() : 0;
}

std::string Virtual::GetGameSetting(std::string_view key, std::string_view fallback) {
    const auto room = VelmoraNetwork::CurrentRoom();
    KeyValueSetting entry;
    // The fallback serves for no room and for a missing entry; an entry that is present but empty
    // is returned as it is.
    return room && room->HasData(key, entry) ? entry.Value : std::string(fallback);
}

} // namespace game
