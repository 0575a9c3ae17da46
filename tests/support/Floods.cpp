/*
 * Puts a server under load from a hand-driven peer and measures whether honest players can still
 * play. RawPeer queues incoming frames while its host is polled, and Next takes them off the queue
 * by packet type. HostileRoom fills a room, records memory use once all are alive, and after the
 * attack compares chat, combat, a late join and memory with what is allowed.
 */
#include "support/Floods.h"

#include "core/Files.h"
#include "engine/platform/Platform.h"
#include "protocol/packets/ConnectionPackets.h"
#include "protocol/packets/GamePackets.h"
#include "support/PollUntil.h"
#include "support/Selections.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace support {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

// The constructor in the header is a template, while Next is defined only in this source file, so
// the constructor reaches it through this plain method.
void RawPeer::AwaitAcceptance() {
    ID = Next<protocol::PlayerJoinAcceptedPacket>().PlayerID;
}

// The host makes progress only when polled, so the loop carries the disconnection through. Running
// out of time is ignored here, as a destructor must not throw.
RawPeer::~RawPeer() {
    peer->Disconnect();
    PollUntil([&] { return host.PollEvents(*this), peer->State() == transport::ConnectionState::Disconnected; });
}

protocol::RoomData RawPeer::FirstListedRoom() {
    for (;;)
        if (auto list = Next<protocol::UpdateRoomsPacket>(); !list.Rooms.empty()) return list.Rooms.front();
}

void RawPeer::Enter(const protocol::RoomData& room) {
    Send(protocol::ClientPacketType::JoinOrCreateRoomPacket, room);
    Next<protocol::RoomFoundPacket>();
    Settle();
}

// Frames go out reliably and in order, so the answer to this request shows that the server has got
// through what was sent before it.
void RawPeer::Settle() {
    Send(protocol::RequestSceneIDPacket{});
    Next<protocol::SceneIDPacket>();
}

void RawPeer::SendFrame(const protocol::NetDataWriter& frame) {
    peer->Send(frame.Data(), transport::DeliveryMethod::ReliableOrdered);
}

template <class Packet>
Packet RawPeer::Next() {
    for (;;) {
        Await([&] { return !frames.empty(); });
        protocol::NetDataReader frame(std::move(frames.front()));
        frames.pop_front();
        protocol::NetDataReader body;
        protocol::ClientPacketType type;
        if (!protocol::NetworkUtils::ReadData(frame, protocol::NetworkUtils::HeadNumber, body, type)) continue;
        if constexpr (std::is_same_v<std::remove_cv_t<decltype(Packet::PacketType)>, protocol::GamePacketType>) {
            // Game packets travel inside a GameDataPacket. The inner type is read only when the
            // outer one fits, and reading it leaves the body at the packet's own fields.
            if (type != protocol::ClientPacketType::GameDataPacket ||
                protocol::Deserialize<protocol::GamePacketType>(body) != Packet::PacketType)
                continue;
        } else if (type != Packet::PacketType) {
            continue;
        }
        return protocol::Deserialize<Packet>(body);
    }
}

void RawPeer::Await(const std::function<bool()>& done) {
    if (!PollUntil([&] { return host.PollEvents(*this), done(); }))
        throw std::runtime_error("the server did not answer");
}

void RawPeer::OnReceive(const transport::PeerPtr&, core::ByteView message) {
    frames.emplace_back(message.begin(), message.end());
}

// Positions in the table serve as the numbers sent: the method at index 3 of the class at index 7
// is written as 3, then 7. They are looked up on each call, so they follow changes to the table.
core::Bytes CallWithText(std::string_view className, std::string_view method, const std::string& text) {
    const Json table = Json::Parse(
        core::Files::Read(engine::Platform::FindNearProgram("content") + "/catalogues/SyncViewDatabaseAsset.json")
            .value());
    const Json::Array& classes = table["ScriptMethodsDatabases"].Items();
    for (std::size_t c = 0; c < classes.size(); ++c) {
        if (classes[c]["ClassTypeName"].AsString() != className) continue;
        const Json::Array& methods = classes[c]["MethodNames"].Items();
        for (std::size_t m = 0; m < methods.size(); ++m) {
            if (methods[m].AsString() != method) continue;
            // Method and class numbers, one value, present, of the text's serializer.
            constexpr std::uint16_t TextType = 22;
            protocol::NetDataWriter writer;
            writer.Put(static_cast<std::int32_t>(m));
            writer.Put(static_cast<std::int32_t>(c));
            writer.Put(std::uint8_t{1});
            writer.Put(true);
            writer.Put(TextType);
            writer.PutClamped(text);
            return writer.CopyData();
        }
    }
    throw std::logic_error(fmt::format("the remote-call table has no {}.{}", className, method));
}

// Members are initialised in the order of their declaration, so window comes first: it makes Ann
// host the room before clients.front() is bound to her.
HostileRoom::HostileRoom(Scenario& scenario, const std::string& mode)
    : window(EnterTheGame(scenario, mode, "Vera")), Room(scenario), Ann(scenario.clients.front()),
      Bob(scenario.Join("Bob")), Game(window->Game), Eve(scenario.Join("Eve")) {
    // Three scripted clients must each see four living characters, Vera's among them. Only then is
    // memory recorded, so that loading the map does not count as growth.
    for (Client* client : {&Ann, &Bob, &Eve})
        client->WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(players, true), Every({{"timeout", 120}}));
    start = Footprints();
}

std::unique_ptr<GameAtMenu> HostileRoom::EnterTheGame(Scenario& scenario, const std::string& mode,
                                                      const std::string& name) {
    scenario.Host("Ann", mode);
    auto game = std::make_unique<GameAtMenu>(scenario.LaunchOptions(), name);
    game->JoinFirstRoom();
    return game;
}

// Keep the timeout below the 200 seconds that Client::Do waits for a reply, or Ann is killed
// before her own time-out is reported.
void HostileRoom::AwaitLine(std::string_view words, double timeout) {
    Ann.Do("wait", {{"what", "Text.Text"},
                    {"on", "Lines/Words"},
                    {"all", true},
                    {"inactive", true},
                    {"has", words},
                    {"timeout", timeout}});
}

// The words must be new to the room, since an older line that has them would end the wait at once.
// The time includes opening the chat and typing.
double HostileRoom::ChatDelay(std::string_view words, double timeout) {
    const Clock::time_point said = Clock::now();
    Bob.Say(words);
    AwaitLine(words, timeout);
    return SecondsSince(said);
}

// Signing in is not timed; the clock runs from the join command until the newcomer counts
// everyone. With 4 present he waits for 5, and after he quits Ann waits for 4 again.
double HostileRoom::LateJoin(const std::string& name) {
    const Json present = Ann.Read("Virtual.PlayerListCount");
    Client& late = Room.SignIn(name);
    const Clock::time_point asked = Clock::now();
    late.Do("join");
    late.WaitFor("MainModeLoad.PlayersOnServer.size", present.AsInt() + 1, {{"timeout", 60}});
    const double seconds = SecondsSince(asked);
    // So that the room has a seat for the next one.
    late.Quit();
    Ann.WaitFor("Virtual.PlayerListCount", present);
    return seconds;
}

void HostileRoom::ExpectPlayToGoOn(double joinSeconds, double megabytes) {
    const double chatSeconds = ChatDelay("still here", 60);
    testing::Test::RecordProperty("chatSecondsAfter", fmt::format("{:.2f}", chatSeconds));
    EXPECT_LT(chatSeconds, 10) << "Bob's line was slow to reach Ann";

    // Bob hurts Vera, whose game tells Ann.
    const Json taken = Json::Array{Ann.Do("wait", Own({{"what", "PlayerOnServer_Main.PlayerID"}, {"above", 0}})),
                                   Bob.Do("wait", Own({{"what", "PlayerOnServer_Main.PlayerID"}, {"above", 0}})),
                                   Eve.IsRunning() ? Eve.Read("PlayerOnServer_Main.PlayerID", Own()) : Json(0)};
    Json vera;
    for (const Json& id : Ann.Read("VelmoraSyncView.PlayerID", Where({{"PlayerHealth", true}}, Every())).Items())
        if (std::ranges::find(taken.Items(), id) == taken.Items().end()) vera = id;
    ASSERT_FALSE(vera.IsNull()) << "Ann sees no character of Vera's";
    const With hers{{"VelmoraSyncView.PlayerID", vera}, {"PlayerHealth", true}};
    // Health is read before the hit, so that the wait below has an old value to differ from.
    const double health = Ann.Read("PlayerHealth.Health", Where(hers)).AsDouble();
    Bob.Do("hit", Where(hers, {{"damage", 30}}));
    // A hit that kills her shows as her next life's health.
    Ann.Do("wait", Where(hers, {{"what", "PlayerHealth.Health"}, {"not", health}, {"timeout", 30}}));

    const double joined = LateJoin("Cy");
    testing::Test::RecordProperty("joinSecondsAfter", fmt::format("{:.2f}", joined));
    EXPECT_LT(joined, joinSeconds) << "a late player waited long to get in";

    // Both lists come from Footprints in the same order, so equal indexes mean the same process
    // and index 0 is the server. Growth from 200 to 290 MB passes a limit of 96.
    const std::vector<std::pair<int, double>> now = Footprints();
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_LT(now[i].second - start[i].second, megabytes)
            << (i == 0 ? "the server" : "a player") << " took " << start[i].second << " MB once all were in, and "
            << now[i].second << " MB after the attack";
    testing::Test::RecordProperty("megabytes", fmt::format("{:.1f} {:.1f}", start.front().second, now.front().second));
    EXPECT_THAT(Game.Log("Exception in"), testing::IsEmpty());
}

// Eve is left out, as the attacker's own memory is not under test.
std::vector<std::pair<int, double>> HostileRoom::Footprints() const {
    std::vector<std::pair<int, double>> footprints;
    for (const int process : {Room.server.ProcessID(), Ann.ProcessID(), Bob.ProcessID(), Game.ProcessID()})
        footprints.emplace_back(process, ResidentMegabytes(process));
    return footprints;
}

} // namespace support
