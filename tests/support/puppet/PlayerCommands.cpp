// Short cuts through the screens that most scenarios only need to get past.
#include "engine/platform/Preferences.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/profile/LoginScreenController.h"
#include "game/profile/SaveController.h"
#include "network/VelmoraNetworkBackground.h"
#include "support/puppet/Command.h"

using namespace puppet;
using namespace game;

namespace {

Routine Await(Command& command, std::string what, std::function<bool()> condition) {
    const std::function<void()> attempt = [&] {
        if (!condition()) throw std::runtime_error(fmt::format("waited for {} in \"{}\"", what, Scenes::ActiveName()));
    };
    co_await Retry(command, attempt);
}

Routine Connect(Command& command) {
    co_await Await(command, "the load balancer", [] {
        if (!Virtual::ConnectedToLB()) Virtual::v->Connect();
        return VelmoraNetwork::IsConnectedToLBandReady();
    });
}

Routine AwaitMap(Command& command) {
    co_await Await(command, "a map", [] {
        const Asset<GamemodeDB> mode = Virtual::getGamemode();
        return mode && mode->FindMap(Scenes::ActiveName());
    });
}

std::optional<RoomData> ListedRoom(const std::string& name) {
    for (const RoomData& room : VelmoraNetwork::GetRoomList())
        if (name.empty() || room.Name == name) return room;
    return std::nullopt;
}

} // namespace

PUPPET_COMMAND(signin) {
    Preferences::SetInt("Policy", 1);
    MonoExtensions::SetBool("PrivacyPolicyReaded", true);
    Scenes::Load("LoginScreen");
    co_await NextFrame();
    const Ref<LoginScreenController> screen = Scenes::FindFirst<LoginScreenController>();
    co_await Await(command, "the connectivity check", [&] { return !screen->AnyWorkInProgress(); });
    command.Get<bool>("account") ? screen->ConnectWithGoogle() : screen->ConnectLocal();
    co_await Await(command, "the menu", [] { return Scenes::ActiveName() == "Menu"; });
    if (!command.Arguments.Find("name")) co_return;

    // The menu chooses its first page from the record, so it is opened again.
    SaveData& data = SaveController::instance->Data;
    data.Profile.PlayerName = command.Get<std::string>("name");
    data.NameWriteEnded = data.TutorialEnded = true;
    // As if today's gift had been taken an hour ago.
    data.SetLastGiftTime({Virtual::GetNistTime().Seconds - 3600});
    Scenes::Load("Menu");
    co_await NextFrame();
    co_await NextFrame();
}

PUPPET_COMMAND(link) {
    const glm::ivec2 latency = command.Get<Vec2>("latency");
    VelmoraNetworkBackground::SimulateLatency(latency.y > 0, latency.x, latency.y);
    VelmoraNetworkBackground::SimulateLoss(command.Get<int>("loss"));
    co_return;
}

PUPPET_COMMAND(host) {
    constexpr unsigned Seats = 24;
    const int modeID = ObjectInPool::GamemodesDB().FindGamemodeID(command.Get("mode", GamemodeType::FFA));
    const GamemodeDB& mode = *Virtual::Gamemodes().at(modeID);
    const int mapID = command.Arguments.Find("map") ? mode.FindMapID(command.Get<std::string>("map")) : 0;
    std::vector<ServerGameSetting> settings;
    for (const auto& [key, value] : command["settings"].Members()) settings.push_back({key, value.AsString()});
    const std::string password = command.Get<std::string>("password");

    co_await Connect(command);
    Virtual::v->CreateServer(command.Get<std::string>("room", "Test room"), command.Get("seats", Seats), modeID, mapID,
                             mode.Maps.at(mapID).GlobalName, "", password, true, settings,
                             VelmoraNetwork::SyncViewDatabase().GameVersion);
    co_await AwaitMap(command);
}

PUPPET_COMMAND(join) {
    const std::string name = command.Get<std::string>("room");
    co_await Connect(command);
    co_await Await(command, "the room", [&] { return ListedRoom(name).has_value(); });
    VelmoraNetwork::JoinRoom(*ListedRoom(name), command.Get<std::string>("password"));
    if (!command.Get<bool>("freeze")) co_return co_await AwaitMap(command);
    co_await Await(command, "the loading scene", [] { return Scenes::ActiveName() == "Connection"; });
    constexpr float Crawl = 0.02f;
    command.Application.SetSpeed(Crawl);
}
