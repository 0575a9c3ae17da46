/*
 * Fills the mode and map selectors for the pages that choose a room, on the set of widgets that
 * fits the platform. Both lists open with an entry for any, which puts the others one place after
 * their position in the catalogue; RandomRoom subtracts one to get back. The maps belong to one
 * mode, so ListMaps has to run again when the mode changes.
 */
#include "game/lobby/RoomChoicePage.h"

#include "engine/render/Picture.h"
#include "engine/ui/Ui.h"
#include "game/menu/PerPlatform.h"
#include "game/menu/widgets/UI_SelectBase.h"

namespace game {

void GamemodeSettings::Describe(TypeInfo<GamemodeSettings>& type) {
    type.Field("Gamemode", &GamemodeSettings::Gamemode).Field("Objects", &GamemodeSettings::Objects);
}

void ServerCreatorObjects::Describe(TypeInfo<ServerCreatorObjects>& type) {
    type.Field("All", &ServerCreatorObjects::All)
        .Field("Platform", &ServerCreatorObjects::Platform)
        .Field("Maps", &ServerCreatorObjects::Maps)
        .Field("Gamemode", &ServerCreatorObjects::Gamemode)
        .Field("MapSelectAll", &ServerCreatorObjects::MapSelectAll)
        .Field("ServerName", &ServerCreatorObjects::ServerName)
        .Field("GM_Settings", &ServerCreatorObjects::GM_Settings)
        .Field("NotFindMessage", &ServerCreatorObjects::NotFindMessage);
}

REGISTER_COMPONENT(RoomChoicePage, MenuBaseScript);

void RoomChoicePage::Describe(TypeInfo<RoomChoicePage>& type) {
    type.Field("AnyText", &RoomChoicePage::AnyText)
        .Field("AnyGamemode", &RoomChoicePage::AnyGamemode)
        .Field("AnyMap", &RoomChoicePage::AnyMap)
        .Field("Objects", &RoomChoicePage::Objects);
}

ServerCreatorObjects& RoomChoicePage::Shown() {
    // Widgets are reached through this call and not taken from Objects directly, so that the
    // platform decides which set is used.
    return ShowForPlatform(Objects);
}

void RoomChoicePage::ListModes() {
    std::vector<UI_SelectContainer> entries{{AnyText.LastText(), AnyGamemode, Translate("mode.about.Any")}};
    // The key of the description is built from the name of the enum value, so a new mode type
    // needs a text under mode.about with exactly that name.
    for (const Asset<GamemodeDB>& mode : Virtual::Gamemodes())
        entries.emplace_back(mode->ShowName(), mode->Icon2x1_Small(),
                             Translate(fmt::format("mode.about.{}", EnumName(mode->GamemodeType))));
    // The finished list replaces the old one, so listing again adds no duplicates.
    Shown().Gamemode->ContainerPool = std::move(entries);
}

void RoomChoicePage::ListMaps(int gamemodeID) {
    Shown().MapSelectAll->SetActive(gamemodeID != -1);
    // Without a mode there is no list of maps to show. The old entries stay in the selector, but
    // MapSelectAll is switched off until a mode is chosen.
    if (gamemodeID == -1) return;
    std::vector<UI_SelectContainer> entries{{AnyText.LastText(), AnyMap}};
    // The argument is a catalogue position and not the id that a room carries.
    for (const GamemodeMapDB& map : Virtual::Gamemodes().at(gamemodeID)->Maps)
        entries.emplace_back(map.ShowName(), map.Icon2x1());
    Shown().Maps->ContainerPool = std::move(entries);
}

} // namespace game
