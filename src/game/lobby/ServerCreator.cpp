/*
 * Turns the choices on the creation page into a room. Selector entries arrive one higher than the
 * indices kept in GamemodeID and MapID, so entry 0 becomes -1, and CreateServer settles that with
 * a random pick. Toggles write their text into ServerGameSettings through the shared Setting
 * lookup, and the whole list goes out with the room. OnCreate has to subscribe to the selectors
 * before TheMenuOpened drives them.
 */
#include "game/lobby/ServerCreator.h"

#include "engine/ui/Ui.h"
#include "game/lobby/MultiplayerSwitcher.h"
#include "game/menu/widgets/UI_SelectBase.h"

namespace game {

namespace {

std::string RandomRoomName() {
    constexpr int Numbers = 50000;
    return fmt::format("Server {}", Random::Int(0, Numbers));
}

} // namespace

REGISTER_COMPONENT(ServerCreator, RoomChoicePage);

void ServerCreator::Describe(TypeInfo<ServerCreator>& type) {
    type.Field("CurrentPlayers", &ServerCreator::CurrentPlayers)
        .Field("GamemodeID", &ServerCreator::GamemodeID)
        .Field("MapID", &ServerCreator::MapID)
        .State("ServerGameSettings", &ServerCreator::ServerGameSettings)
        .Action("ChangePlayers", &ServerCreator::ChangePlayers)
        .Action("SetPassword", &ServerCreator::SetPassword)
        .Action("SetRoomName", &ServerCreator::SetRoomName)
        .Action("CreateServer", &ServerCreator::CreateServer);
}

void ServerCreator::OnCreate() {
    Shown().Maps->OnSelectChanged.Add(this, &ServerCreator::ChangeMap);
    Shown().Gamemode->OnSelectChanged.Add(this, &ServerCreator::ChangeGameMode);
}

void ServerCreator::TheMenuOpened() {
    Shown().ServerName->SetText(RandomRoomName());
    ListModes();
    // Choosing a mode runs ChangeGameMode, which puts MapID back to 0, so the earlier map is kept
    // aside and selected afterwards.
    const int earlierMap = MapID;
    Shown().Gamemode->Select(GamemodeID + 1);
    if (GamemodeID != -1) Shown().Maps->Select(earlierMap + 1);
}

void ServerCreator::ChangeGameMode(int id) {
    GamemodeID = id - 1;
    MapID = 0;
    // Entry 1 is map 0, because entry 0 stands for any. This keeps the selector in step with MapID
    // before the new mode's maps are listed.
    Shown().Maps->CurrentSelected = 1;
    ListMaps(GamemodeID);
    ShowModeSettings();
}

void ServerCreator::ShowModeSettings() {
    const GamemodeType chosen =
        GamemodeID == -1 ? GamemodeType::None : Virtual::Gamemodes().at(GamemodeID)->GamemodeType;
    // Showing waits until the other groups are hidden, so an object listed in two groups stays
    // visible when one of them matches.
    const GamemodeSettings* matching = nullptr;
    for (const GamemodeSettings& group : Shown().GM_Settings) {
        if (group.Gamemode == chosen)
            matching = &group;
        else
            for (const Ref<SceneObject>& object : group.Objects) object->SetActive(false);
    }
    if (!matching) return;
    for (const Ref<SceneObject>& object : matching->Objects) object->SetActive(true);
}

// The reference points into ServerGameSettings and holds only until another key is added, which
// may move the elements.
ServerGameSetting& ServerCreator::Setting(const std::string& key, const std::string& fallback) {
    for (ServerGameSetting& setting : ServerGameSettings)
        if (setting.Key == key) return setting;
    return ServerGameSettings.emplace_back(ServerGameSetting{key, fallback});
}

void ServerCreator::CreateServer() {
    const std::vector<Asset<GamemodeDB>>& modes = Virtual::Gamemodes();
    const int modeID = GamemodeID == -1 ? static_cast<int>(Random::Index(modes.size())) : GamemodeID;
    const GamemodeDB& mode = *modes.at(modeID);
    // An index for which the mode has no map gives way to a random one from that mode.
    const int mapID = mode.MapAt(MapID) ? MapID : static_cast<int>(Random::Index(mode.Maps.size()));
    const GamemodeMapDB* map = mode.MapAt(mapID);
    if (!map) return;
    // Quick join makes rooms without opening this page, and so without a name.
    if (RoomName.empty()) RoomName = RandomRoomName();
    Virtual::v->CreateServer(RoomName, CurrentPlayers, modeID, mapID, map->GlobalName, "", Password, !Password.empty(),
                             ServerGameSettings, MultiplayerSwitcher::Version());
}

REGISTER_COMPONENT(ServerGameSettingChangeBase, Component);

void ServerGameSettingChangeBase::Describe(TypeInfo<ServerGameSettingChangeBase>& type) {
    type.Field("Key", &ServerGameSettingChangeBase::Key)
        .Field("Default", &ServerGameSettingChangeBase::Default)
        .Field("TrueValue", &ServerGameSettingChangeBase::TrueValue)
        .Field("FalseValue", &ServerGameSettingChangeBase::FalseValue)
        .Field("MyToggle", &ServerGameSettingChangeBase::MyToggle)
        .Action("StateChanged", &ServerGameSettingChangeBase::StateChanged);
}

REGISTER_COMPONENT(ServerMPGameSetting, ServerGameSettingChangeBase);

void ServerMPGameSetting::Describe(TypeInfo<ServerMPGameSetting>& type) {
    type.Field("ServerCreator", &ServerMPGameSetting::ServerCreator);
}

void ServerMPGameSetting::OnCreate() {
    // Reading the setting also adds it when it is new, so a toggle that is never touched still
    // gets published. With Default true and no earlier value, TrueValue is stored and the toggle
    // starts on.
    MyToggle->SetOn(ServerCreator->GetGameSetting(Key, Default ? TrueValue : FalseValue) == TrueValue);
}

REGISTER_COMPONENT(PlayerHighlight, ChoiceHighlight);

void PlayerHighlight::Describe(TypeInfo<PlayerHighlight>& type) {
    type.Field("Creator", &PlayerHighlight::Creator);
}

} // namespace game
