// The least of a game that the `Rooms` scenarios need, so that they test the network and nothing above it.
#include "engine/Engine.h"
#include "network/Network.h"
#include "network/VelmoraNetworkBackground.h"

namespace {

using namespace network;
namespace Net = VelmoraNetworkBackground;

/// Connects, joins rooms and follows the master from map to map.
class NetworkProbe : public Component {
public:
    static void Describe(TypeInfo<NetworkProbe>& type) {
        type.Action("Connect", &NetworkProbe::Connect)
            .Action("Create", &NetworkProbe::Create)
            .Action("Join", &NetworkProbe::Join)
            .Action("Leave", &NetworkProbe::Leave)
            .Action("Rename", &NetworkProbe::Rename)
            .Action("Kick", &NetworkProbe::Kick)
            .Action("FindFriends", &NetworkProbe::FindFriends)
            .Action("ChangeLevel", &NetworkProbe::ChangeLevel)
            .Action("Make", &NetworkProbe::Make)
            .Action("SetHandling", &NetworkProbe::SetHandling)
            .State("Events", &NetworkProbe::events)
            .State("Ready", [](auto&) { return Net::IsConnectedToLBandReady(); })
            .State("InRoom", [](auto&) { return Net::InRoom(); })
            .State("IsMaster", [](auto&) { return Net::IsMasterClient(); })
            .State("PlayerID", [](auto&) { return Net::PlayerID(); })
            .State("Players", [](auto&) { return Net::CountOfPlayersInRoom(); })
            .State("RoomName", [](auto&) { return Net::CurrentRoom() ? Net::CurrentRoom()->Name() : ""; })
            .State("Rooms", [](auto&) { return Rooms(); })
            .State("Friends", [](auto&) { return Friends(); });
    }

private:
    static constexpr const char* LevelKey = "ProbeLevel";

    void OnCreate() override {
        Object().KeepAcrossScenes();
        Net::OnJoinedRoom.Add(this, [this] { events.emplace_back("joined"); });
        Net::OnLeftRoom.Add(this, [this] { events.emplace_back("left"); });
        Net::OnRoomPasswordIsWrong.Add(this, [this] { events.emplace_back("wrong password"); });
        Net::OnRoomIsFull.Add(this, [this] { events.emplace_back("room full"); });
        Net::OnServerIsFull.Add(this, [this] { events.emplace_back("server full"); });
        Net::OnMasterClientSwitched.Add(
            this, [this](const auto& player) { events.push_back("master " + player.PlayerName); });
        Net::OnPlayerDisconnected.Add(this,
                                      [this](const auto& player) { events.push_back("gone " + player.PlayerName); });
        Net::OnCustomDataReaded.Add(this, &NetworkProbe::Received);
        Scenes::ActiveChanged().Add(this, [](const auto&, const auto&) { Net::SetReadDataEnabled(true); });
    }

    void Connect(const std::string& name) {
        Net::SetPlayerName(name);
        Net::SetFriendID("id-" + name);
        const SyncViewDatabase& settings = Net::SyncViewDatabase();
        Net::ConnectToLB(settings.ServerAddress, settings.ServerPort, settings.GameKey);
    }

    void Create(const Json& wanted) {
        RoomData room;
        room.Name = wanted["name"].AsString();
        room.MaxPlayers = FromJson<std::uint8_t>(wanted["seats"]);
        if (wanted.Find("password")) room.ChangePassword(wanted["password"].AsString(), true);
        Net::JoinOrCreateRoom(room);
    }

    void Join(const std::string& password) { Net::JoinRoom(Net::GetRoomList().at(0), password); }
    void Leave() { Net::LeaveRoom(); }
    void Rename(const std::string& name) { Net::CurrentRoom()->SetName(name); }
    void Kick(std::uint64_t playerID) { Net::CloseConnection({playerID}); }
    void FindFriends(const std::vector<std::string>& ids) { Net::FindFriends(ids); }
    void SetHandling(bool enabled) { Net::SetReadDataEnabled(enabled); }

    void Make(const Json& what) {
        const std::string name = what["name"].AsString();
        Net::Instantiate("ProbeThing", {1, 2, 3}, {}, MakeArguments(name), what.Find("scene") != nullptr);
    }

    void ChangeLevel(const std::string& scene) {
        Net::UpdateSceneID(Net::SceneID() + 1, true);
        Net::SendCustomData(LevelKey, ToBytes(scene), RpcTarget::AllBuffered, true);
    }

    void Received(const std::string& key, std::uint64_t sender, const Bytes& data) {
        if (key != LevelKey || sender != Net::MasterClientPlayerID()) return;
        Net::SetReadDataEnabled(false);
        Scenes::Load(ToText(data));
    }

    static std::vector<std::string> Rooms() {
        std::vector<std::string> lines;
        for (const RoomData& room : Net::GetRoomList())
            lines.push_back(fmt::format("{} {}/{}{}{}", room.Name, room.Players, room.MaxPlayers,
                                        room.UsePassword ? " locked" : "", room.Password));
        return lines;
    }

    static std::vector<std::string> Friends() {
        std::vector<std::string> lines;
        for (const FriendInfoPacket& info : Net::PlayerFriends())
            lines.push_back(info.IsInRoom   ? "in " + info.RoomData.Name + info.RoomData.Password
                            : info.IsOnline ? "online"
                                            : "offline");
        return lines;
    }

    std::vector<std::string> events;
};

/// Keeps the notes that remote calls bring it.
class ProbeNotes : public Component {
public:
    static void Describe(TypeInfo<ProbeNotes>& type) {
        type.Action("Send", &ProbeNotes::Send)
            .Action("Destroy", &ProbeNotes::Destroy)
            .Action("RemoveRPCs", &ProbeNotes::RemoveRPCs)
            .Remote("SyncNote", &ProbeNotes::SyncNote)
            .State("Notes", &ProbeNotes::notes);
    }

private:
    void OnCreate() override {
        view = Get<VelmoraSyncView>();
        if (view->IsRoot()) Object().SetName(std::any_cast<std::string>(view->InstantiatedData.at(0)));
    }

    void Send(const Json& call) {
        const Json& to = call["to"];
        const RpcRecipients recipients =
            to.IsArray() ? RpcRecipients(FromJson<std::vector<std::uint64_t>>(to)) : FromJson<RpcTarget>(to);
        view->RPC("SyncNote", *this, recipients, call["note"].AsString());
    }

    void Destroy() { Net::Destroy(view); }
    void RemoveRPCs() { Net::RemoveRPCs(view); }
    void SyncNote(const std::string& note) { notes.push_back(note); }

    Ref<VelmoraSyncView> view;
    std::vector<std::string> notes;
};

/// Declares nothing itself: its calls travel only if inherited methods are in the table.
class DerivedProbeNotes : public ProbeNotes {};

REGISTER_COMPONENT(NetworkProbe, Component);
REGISTER_COMPONENT(ProbeNotes, Component);
REGISTER_COMPONENT(DerivedProbeNotes, ProbeNotes);

} // namespace
