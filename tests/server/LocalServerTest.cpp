/*
 * Tests a local server over real sockets: what it relays between the members of a room, what it
 * keeps for later joiners, what it refuses, and how it bears up under floods and crowds of idle
 * connections. RawClient sends any packet it is told to and reads the answers strictly in order,
 * so an unexpected frame fails the test that meets it. A question with a known answer serves as a
 * fence: once answered, all that the client sent before has been handled. The Server fixture
 * starts with a full room of two and with the expected frames already read.
 */
#include "server/LocalServer.h"
#include "server/internal/RoomBuffer.h"
#include "server/internal/WebAnswers.h"

#include "core/Log.h"
#include "protocol/Budgets.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/ConnectionPackets.h"
#include "protocol/packets/PlayerPackets.h"
#include "support/PollUntil.h"
#include "transport/Host.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <atomic>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <thread>

namespace {

using namespace protocol;
using namespace transport;
using testing::ContainsRegex;
using testing::HasSubstr;

/// A client that sends whatever a test likes, unscrambled.
class RawClient : Listener {
public:
    // Returns once the server has accepted the hello and given an ID. Any other first frame, or
    // none in time, throws, so a test that holds a RawClient has a player the server knows.
    RawClient(std::uint16_t port, const auto& hello) : peer(host.Connect("127.0.0.1", port, "velmora")) {
        Await([&] { return peer->State() == ConnectionState::Connected; });
        Send(hello);
        ID = Next<PlayerJoinAcceptedPacket>().PlayerID;
    }

    void SendBytes(core::ByteView bytes) { peer->Send(bytes, DeliveryMethod::ReliableOrdered); }
    // Several values go into one frame, one after the other. That allows a bare packet kind
    // followed by a room, as when joining.
    void Send(const auto&... packet) { SendBytes(NetworkUtils::WriteData(packet...).Data()); }

    /// The very next frame, which must be such a packet.
    template <class Packet>
    Packet Next() {
        NetDataReader body;
        const std::string name = NextKind(body);
        // Being strict makes each call a check as well: nothing else may have arrived before this
        // packet. The exception ends the test and names both kinds.
        if (name != ToString(Packet::PacketType))
            throw std::runtime_error(name + " instead of " + ToString(Packet::PacketType));
        return Deserialize<Packet>(body);
    }

    /// How many frames of each kind come before the answer to a question asked now.
    std::map<std::string, int> Drain() { return Drain<SceneIDPacket>(RequestSceneIDPacket{}); }
    template <class Answer>
    std::map<std::string, int> Drain(const auto& question) {
        Send(question);
        std::map<std::string, int> kinds;
        NetDataReader body;
        // The answer ends the loop and is not counted itself. Packet contents are thrown away;
        // only their kinds matter here.
        for (std::string kind; (kind = NextKind(body)) != ToString(Answer::PacketType);) ++kinds[kind];
        return kinds;
    }

    /// Fails when anything is on its way here.
    void ExpectNothing() {
        // The answer to this question must be the next frame, so anything sent earlier would make
        // Next throw. Since the server handles one client's messages in order, it also proves that
        // everything sent before has been dealt with.
        Send(RequestSceneIDPacket{});
        Next<SceneIDPacket>();
    }
    void AwaitEnd() {
        Await([&] { return peer->State() == ConnectionState::Disconnected; });
    }
    // Does not wait for the server to notice. Tests that need the seat free wait for
    // OnPlayerDisconnectedPacket at another member.
    void Leave() { peer->Disconnect(); }

    std::uint64_t ID = 0;

private:
    /// The next frame's kind, leaving its packet in `body`.
    std::string NextKind(NetDataReader& body) {
        Await([&] { return !frames.empty(); });
        // The bytes are moved out before the queue lets go of its front element.
        NetDataReader frame(std::move(frames.front()));
        frames.pop_front();
        ClientPacketType type;
        NetworkUtils::ReadData(frame, NetworkUtils::HeadNumber, body, type);
        // Game packets are wrapped twice: the outer kind says GameDataPacket, and the inner kind
        // is the first thing in its body. Reading it leaves `body` at the packet itself in both
        // cases.
        return type == ClientPacketType::GameDataPacket ? ToString(Deserialize<GamePacketType>(body)) : ToString(type);
    }

    void Await(const std::function<bool()>& done) {
        // Each try polls the network first and then asks, so `done` sees what has just arrived.
        if (!support::PollUntil([&] { return host.PollEvents(*this), done(); })) throw std::runtime_error("timed out");
    }
    void OnPeerConnected(const PeerPtr&) override {}
    void OnReceive(const PeerPtr&, core::ByteView message) override {
        // The message is a view, so its bytes are copied to last beyond the callback.
        frames.emplace_back(message.begin(), message.end());
    }
    void OnPeerDisconnected(const PeerPtr&, DisconnectReason, core::ByteView) override {}

    // Declared before `peer`, since the constructor connects through it.
    Host host{{.Address = "127.0.0.1"}};
    PeerPtr peer;
    std::deque<core::Bytes> frames;
};

/// A room with a master and a guest in it, and no map yet.
struct Server : testing::Test {
    // Brings up the room in the only order that works: the lobby makes it, the first to enter
    // becomes its master, the second a guest. Each expected frame is read on the way, so that
    // tests start with nothing waiting. The room has two seats, both taken, so a test that brings
    // in a third player must first have someone leave.
    Server() {
        lobby.Next<UpdateRoomsPacket>();
        lobby.Send(CreateRoomRequestPacket{"Den", {{"usePassword", "True"}, {"Password", "sesame"}}, 2});
        room = lobby.Next<RoomCreatedPacket>().Room;
        // The same request has two answers: RoomCreatedPacket for the player who opens the room,
        // RoomFoundPacket for one who finds it open. Either brings the range of view IDs that the
        // player may give to his objects.
        master.Send(ClientPacketType::JoinOrCreateRoomPacket, room);
        masterView = master.Next<RoomCreatedPacket>().PlayerViewIDPool.MinViewID;
        guest.Send(ClientPacketType::JoinOrCreateRoomPacket, room);
        guestView = guest.Next<RoomFoundPacket>().PlayerViewIDPool.MinViewID;
        master.Next<OnPlayerConnectedPacket>();
    }

    // The guest reads his copy here, so that it is not in the way later. The master gets no echo
    // of his own creation.
    void GiveMasterAnObject() {
        master.Send(InstantiatePacket{master.ID, 0, {{"Kite", masterView, master.ID}}});
        guest.Next<InstantiatePacket>();
    }

    // Declared before the clients, whose initialisers ask it for its ports, and therefore
    // destroyed after them.
    server::LocalServer server{{}};
    RawClient lobby{server.Ports().LoadBalancer, JoinLoadBalancerPacket{}};
    RawClient master{server.Ports().Game, JoinGameServerPacket{}};
    RawClient guest{server.Ports().Game, JoinGameServerPacket{}};
    RoomData room;
    std::uint32_t masterView = 0;
    std::uint32_t guestView = 0;
};

// The guest tries whatever belongs to the master or to another owner, and ends with one chat
// message that he may send. That message must be the first thing the master gets, which shows that
// nothing before it was relayed.
TEST_F(Server, AGuestCannotActAsTheMasterOrAnOwner) {
    GiveMasterAnObject();
    guest.Send(ClientPacketType::RoomDataUpdatedPacket, room);
    guest.Send(MasterClientSwitchRequestPacket{guest.ID});
    guest.Send(CloseConnectionPacket{{master.ID}});
    guest.Send(SceneIDPacket{9});
    guest.Send(RegisterSyncViewPacket{master.ID, "Gate", 1, 1, true});
    guest.Send(DestroyPacket{masterView});
    guest.Send(DestroyAllPacket{true});
    guest.Send(ClearPlayerPacket{master.ID});
    guest.Send(CustomDataPacket{"LevelChange", master.ID, true, true, true});
    // Each of these four creations breaks one rule and keeps the others: a view ID that the master
    // has in use, an owner other than the sender, a scene other than the present one, and an
    // object claimed for the room.
    guest.Send(InstantiatePacket{guest.ID, 0, {{"Stolen ID", masterView, guest.ID}}});
    guest.Send(InstantiatePacket{guest.ID, 0, {{"False owner", guestView, master.ID}}});
    guest.Send(InstantiatePacket{guest.ID, 1, {{"Other scene", guestView, guest.ID}}});
    guest.Send(InstantiatePacket{guest.ID, 0, {{"The room's", guestView, guest.ID, true}}});
    // Allowed, but sent under the master's ID. The master must get it under the guest's.
    guest.Send(CustomDataPacket{"Chat", master.ID, false, true, false, {}, RpcTarget::Others});
    guest.ExpectNothing();
    EXPECT_EQ(master.Next<CustomDataPacket>(),
              (CustomDataPacket{"Chat", guest.ID, false, true, false, {}, RpcTarget::Others}));
    master.ExpectNothing();
}

TEST_F(Server, ACallNamesItsRealCallerAndACreationItsRealCreator) {
    GiveMasterAnObject();
    // Charged to the master, whose kept calls the room's bounds would push out for it.
    guest.Send(InstantiatePacket{master.ID, 0, {{"Charged", guestView, guest.ID}}});
    // A false sender is treated in two ways: the creation above is dropped whole, while this call
    // is relayed with the guest's ID put in. The master's next frame is the call, so the creation
    // never reached him.
    guest.Send(RPCPacket{master.ID, masterView, false, RpcTarget::Others, {}, {1, 2}});
    EXPECT_EQ(master.Next<RPCPacket>(), (RPCPacket{guest.ID, masterView, false, RpcTarget::Others, {}, {1, 2}}));
    master.ExpectNothing();
}

TEST_F(Server, AJoinerTakesTheCallsThatTheOldMasterMadeAsSuchFromTheNewOne) {
    // Names a map, without which the room would close when the master leaves instead of passing to
    // the guest.
    master.Send(CustomDataPacket{"LevelChange", master.ID, true, true, true});
    guest.Next<CustomDataPacket>();
    master.Send(RegisterSyncViewPacket{master.ID, "Clock", 1, 77, true});
    guest.Next<RegisterSyncViewPacket>();
    guest.Send(InstantiatePacket{guest.ID, 0, {{"Record", guestView, guest.ID}}});
    master.Next<InstantiatePacket>();
    // On the room's view, and on the guest's record: both are the master's doing as such.
    master.Send(RPCPacket{master.ID, 1, true, RpcTarget::AllBuffered, {}, {1}});
    master.Send(RPCPacket{guest.ID, guestView, false, RpcTarget::AllBuffered, {}, {2}});
    // The three calls carry 1, 2 and 3 as data, so that they can be told apart later. The guest
    // gets the master's two and the master gets the guest's one.
    guest.Send(RPCPacket{guest.ID, 1, true, RpcTarget::AllBuffered, {}, {3}});
    for (int i = 0; i < 2; ++i) guest.Next<RPCPacket>();
    master.Next<RPCPacket>();
    master.Leave();
    guest.Next<OnMasterClientSwitchedPacket>();

    RawClient joiner{server.Ports().Game, JoinGameServerPacket{}};
    joiner.Send(ClientPacketType::JoinOrCreateRoomPacket, room);
    EXPECT_EQ(joiner.Next<RoomFoundPacket>().MasterClient.PlayerID, guest.ID);
    // The master sent this message, but he is gone; the joiner must get it from the player who is
    // master now.
    EXPECT_EQ(joiner.Next<CustomDataPacket>().PlayerID, guest.ID);
    // The joiner is given what was kept in a fixed order of kinds: messages, registrations,
    // objects, and then the calls, which may need those objects.
    joiner.Next<RegisterSyncViewPacket>();
    joiner.Next<InstantiatePacket>();
    std::vector<std::pair<std::uint64_t, std::uint8_t>> calls;
    for (int i = 0; i < 3; ++i) {
        const RPCPacket call = joiner.Next<RPCPacket>();
        calls.emplace_back(call.PlayerID, call.Data.at(0));
    }
    // The guest's own call may have come before the master's.
    std::ranges::sort(calls);
    // Calls 1 and 2 were the old master's and now bear the new master's ID; call 3 was the guest's
    // own from the start.
    EXPECT_EQ(calls,
              (std::vector<std::pair<std::uint64_t, std::uint8_t>>{{guest.ID, 1}, {guest.ID, 2}, {guest.ID, 3}}));
}

TEST_F(Server, AGuestCanClearKeptMessagesButNotTheOneThatNamesTheMap) {
    // The two messages differ in their last flag, which is set just for the one that names the
    // map. That one must withstand the guest's clearing.
    master.Send(CustomDataPacket{"Weather", master.ID, true, true, false});
    master.Send(CustomDataPacket{"LevelChange", master.ID, true, true, true});
    for (const char* key : {"Weather", "LevelChange"}) {
        guest.Next<CustomDataPacket>();
        // Sent after the message has come in, so the server surely keeps it by then and there is
        // something to clear.
        guest.Send(ClearCustomDataPacket{key});
    }
    guest.ExpectNothing();
    guest.Leave();
    // Frees the second seat, and waits until the server has noticed, so that the late player finds
    // room.
    master.Next<OnPlayerDisconnectedPacket>();

    RawClient late(server.Ports().Game, JoinGameServerPacket{});
    late.Send(ClientPacketType::JoinOrCreateRoomPacket, room);
    late.Next<RoomFoundPacket>();
    EXPECT_EQ(late.Next<CustomDataPacket>().Key, "LevelChange");
    late.ExpectNothing();
}

TEST_F(Server, AFloodIsKeptOnlyToItsSendersBoundAndHisMessagesGoWithHim) {
    const core::LogRecorder log;
    master.Send(CustomDataPacket{"LevelChange", master.ID, true, true, true});
    guest.Next<CustomDataPacket>();
    GiveMasterAnObject();
    // Taken from the default limits, which the fixture's server also runs with, so the test
    // follows a change of the bound.
    const std::size_t bound = server::BufferLimits{}.SenderEntries;
    // Fifty more than the server keeps for one sender. All of them are still relayed to the master
    // as they come; the bound is just on what later joiners are given.
    for (std::size_t i = 0; i < bound + 50; ++i) guest.Send(RPCPacket{master.ID, masterView});
    guest.Send(CustomDataPacket{"Note", guest.ID, true, true, false});
    guest.ExpectNothing();
    for (std::size_t i = 0; i < bound + 50; ++i) master.Next<RPCPacket>();
    master.Next<CustomDataPacket>();
    guest.Leave();
    master.Next<OnPlayerDisconnectedPacket>();
    // One warning for the whole flood, and not one for each call past the bound.
    EXPECT_EQ(log.Count("sends more than Den keeps"), 1);

    RawClient late(server.Ports().Game, JoinGameServerPacket{});
    late.Send(ClientPacketType::JoinOrCreateRoomPacket, room);
    late.Next<RoomFoundPacket>();
    late.Next<CustomDataPacket>();
    late.Next<InstantiatePacket>();
    // The calls are on a view that outlives him, so they stay; the note was his alone.
    for (std::size_t i = 0; i < bound; ++i) late.Next<RPCPacket>();
    // Neither calls past the bound nor the departed guest's note may follow.
    late.ExpectNothing();
}

/// Objects are kept for every joiner, so a view ID in use cannot be made again, nor a placed view pile registrations.
TEST_F(Server, AnObjectOrARegistrationSentOverAndOverIsKeptOnce) {
    // Sends the same creation and registration three times to a room that has the object already.
    // The guest sees what is relayed now, and a late player sees what was kept.
    master.Send(CustomDataPacket{"LevelChange", master.ID, true, true, true});
    guest.Next<CustomDataPacket>();
    GiveMasterAnObject();
    for (int i = 0; i < 3; ++i) {
        master.Send(InstantiatePacket{master.ID, 0, {{"Kite", masterView, master.ID}}});
        // The first view ID here is new and the second is in use. One taken ID is enough to have
        // the whole creation refused, so the guest sees no part of it.
        master.Send(
            InstantiatePacket{master.ID, 0, {{"Kite", masterView + 1, master.ID}, {"Tail", masterView, master.ID}}});
        master.Send(RegisterSyncViewPacket{master.ID, "Gate", 1, 1, true});
    }
    // Repeated registrations are relayed each time; yet the late player below gets a single one.
    for (int i = 0; i < 3; ++i) guest.Next<RegisterSyncViewPacket>();
    guest.ExpectNothing();

    // Once destroyed, the ID is free again.
    master.Send(DestroyPacket{masterView});
    guest.Next<DestroyPacket>();
    master.Send(InstantiatePacket{master.ID, 0, {{"Kite", masterView, master.ID}}});
    guest.Next<InstantiatePacket>();
    guest.Leave();
    master.Next<OnPlayerDisconnectedPacket>();

    RawClient late(server.Ports().Game, JoinGameServerPacket{});
    late.Send(ClientPacketType::JoinOrCreateRoomPacket, room);
    late.Next<RoomFoundPacket>();
    late.Next<CustomDataPacket>();
    late.Next<RegisterSyncViewPacket>();
    // Two creations of this ID were accepted in all, before and after the destruction. The late
    // player must get just the living object.
    EXPECT_EQ(late.Next<InstantiatePacket>().Containers.at(0).ViewID, masterView);
    late.ExpectNothing();
}

TEST_F(Server, ANameThatArrivesIsCutAndCannotForgeALogLine) {
    const core::LogRecorder log;
    guest.Leave();
    master.Next<OnPlayerDisconnectedPacket>();
    // Holds a line break that would start a line of its own in the log, an escape sequence for
    // terminals, and far more letters than a name may have.
    const std::string name = "Eve\nerror: FAKE LINE\x1b[2J" + std::string(70'000, 'N');
    RawClient eve(server.Ports().Game, JoinGameServerPacket{0, 0, name, "F"});
    eve.Send(ClientPacketType::JoinOrCreateRoomPacket, room);
    eve.Next<RoomFoundPacket>();
    // The name is cut to 32 characters. The text in front takes 24 of them, counting the line
    // break and the escape as one each, which leaves 8 of the Ns.
    const std::string cut = name.substr(0, 32);
    EXPECT_EQ(master.Next<OnPlayerConnectedPacket>().ConnectedPlayerData.PlayerName, cut);
    // Players get the cut name as it was sent, while the log writes its control characters out as
    // visible text. They are made harmless where the line is written, not in the name.
    EXPECT_EQ(log.Count("[Server] Eve\\nerror: FAKE LINE\\x1b[2J" + std::string(8, 'N') + " enters Den"), 1);
    for (const core::LogLine& line : log.Lines()) EXPECT_THAT(line.Text, testing::Not(HasSubstr("\n")));
    eve.ExpectNothing();
}

// The guest reads three frames in this order: the new master, the departure, the removal of the
// object. So when he hears of the departure, he already knows that the room is his to run.
TEST_F(Server, TheMastersRoleMovesBeforeHisDepartureIsToldAndHisObjectsGo) {
    master.Send(CustomDataPacket{"LevelChange", master.ID, true, true, true});
    guest.Next<CustomDataPacket>();
    GiveMasterAnObject();
    master.Leave();
    EXPECT_EQ(guest.Next<OnMasterClientSwitchedPacket>().MasterClient.PlayerID, guest.ID);
    EXPECT_EQ(guest.Next<OnPlayerDisconnectedPacket>().DisconnectedPlayerData.PlayerID, master.ID);
    EXPECT_EQ(guest.Next<DestroyPacket>().ViewID, masterView);
}

TEST_F(Server, TheMasterCanClearTheRoomAndHandOver) {
    GiveMasterAnObject();
    master.Send(ClearPlayerPacket{master.ID});
    // A call on a view that the clearing has just removed. It must vanish: the next frame for both
    // members is DestroyAllPacket.
    master.Send(RPCPacket{master.ID, masterView});
    master.Send(DestroyAllPacket{});
    master.Send(MasterClientSwitchRequestPacket{guest.ID});
    // The master hears his own clearing and handing over too, so both members change their state
    // on the same frames.
    for (RawClient* member : {&master, &guest}) {
        member->Next<ClearPlayerPacket>();
        member->Next<DestroyAllPacket>();
        EXPECT_EQ(member->Next<OnMasterClientSwitchedPacket>().MasterClient.PlayerID, guest.ID);
    }
}

// No message has named a map yet, so there is nothing to hand over: the guest is disconnected and
// not made master.
TEST_F(Server, ARoomClosesWhenItsMasterLeavesBeforeAnyMap) {
    master.Leave();
    guest.AwaitEnd();
}

TEST_F(Server, TheGameServerChecksPasswordAndSeatsItselfAndDropsGarbage) {
    RawClient third(server.Ports().Game, JoinGameServerPacket{});
    // The room is full as well, yet the answer is that there is no such room. The password is
    // checked before the seats, so a stranger does not learn that the room exists.
    third.Send(ClientPacketType::JoinOrCreateRoomPacket, room.WithoutPassword());
    third.Next<RoomNotFoundPacket>();
    third.Send(ClientPacketType::JoinOrCreateRoomPacket, room);
    third.Next<RoomIsFullPacket>();
    // Bytes that are no packet cost the sender his connection, while the master notices nothing.
    third.SendBytes(core::ToBytes("garbage"));
    third.AwaitEnd();
    master.ExpectNothing();
}

TEST(LocalServer, ARoomThatNobodyEntersExpires) {
    // Rooms expire after a twentieth of a second here, so the test need not wait long. The lobby
    // reads room lists until an empty one comes, and asking for the room after that finds nothing.
    const server::LocalServer server({.RoomExpirySeconds = 0.05});
    RawClient lobby(server.Ports().LoadBalancer, JoinLoadBalancerPacket{});
    lobby.Next<UpdateRoomsPacket>();
    lobby.Send(CreateRoomRequestPacket{"Den", {}, 2});
    const RoomData room = lobby.Next<RoomCreatedPacket>().Room;
    while (!lobby.Next<UpdateRoomsPacket>().Rooms.empty()) continue;
    lobby.Send(ClientPacketType::JoinRoomPacket, room);
    lobby.Next<RoomNotFoundPacket>();
}

int ConnectOverTcp(std::uint16_t port) {
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    const int link = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(link, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Bounds each later read to ten seconds, so that a server that never answers makes a test fail
    // and not hang.
    const timeval patience{10, 0};
    setsockopt(link, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    return link;
}

// Reads until the server closes the connection or the time for a read runs out, and gives whatever
// came. With an empty question nothing is sent, which suits a service that speaks first.
std::string AskOverTcp(std::uint16_t port, const std::string& question) {
    const int link = ConnectOverTcp(port);
    // Without this flag, writing to a connection that the other side has closed would end the test
    // process with a signal.
    send(link, question.data(), question.size(), MSG_NOSIGNAL);
    std::string answer;
    for (char byte; recv(link, &byte, 1, 0) == 1;) answer += byte;
    close(link);
    return answer;
}

TEST(LocalServer, GivesTheWebAnswersAndSharesNoPort) {
    const server::LocalServer server({});
    const server::ServerPorts ports = server.Ports();
    const std::string connectivity = AskOverTcp(ports.Web, "GET /generate_204 HTTP/1.1\r\n\r\n");
    EXPECT_THAT(connectivity, HasSubstr("HTTP/1.1 204"));
    EXPECT_THAT(connectivity, ContainsRegex("Date: [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} GMT"));
    EXPECT_THAT(AskOverTcp(ports.Web, "GET /advertisement.json HTTP/1.1\r\n\r\n"),
                HasSubstr("\"AdsRestricted\":false"));
    // Seventeen characters are a date of eight, a space and a time of eight; the seven in front of
    // them are skipped.
    EXPECT_THAT(AskOverTcp(ports.Daytime, "").substr(7, 17),
                testing::MatchesRegex("[0-9]{2}-[0-9]{2}-[0-9]{2} [0-9:]{8}"));
    // Each attempt asks for one port that the running server holds, and leaves the others to be
    // picked, so the error can come from no other clash.
    EXPECT_THROW(server::LocalServer({.Ports = {.Web = ports.Web}}), SocketError);
    EXPECT_THROW(server::LocalServer({.Ports = {.Daytime = ports.Daytime}}), SocketError);
}

/// Callers that send a request line and then a header line each half second, and never end their heads. A wave of a
/// hundred comes each second and a half until they are told to stop; as the server sheds each caller two seconds
/// after it came, one or two hundred are waiting at any time.
class TricklingCrowd {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int Wave = 100;
    static constexpr auto BetweenWaves = std::chrono::milliseconds(1500);

    explicit TricklingCrowd(std::uint16_t port) : port(port), thread([this] { Run(); }) {}
    // Also ends the thread when a test returns early through a failed assertion.
    ~TricklingCrowd() { Stop(); }

    /// Waits until the first wave is in.
    bool AwaitFirstWave() const {
        // The limit is generous because it is there to end a stuck test, not to measure anything.
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (waves == 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return waves > 0;
    }
    /// Sends no more waves, and waits until every caller has been shed, or for ten seconds past the last one's
    /// deadline; then gives how long each was held, none for those still held.
    std::vector<std::optional<Clock::duration>> Stop() {
        // The thread is told to end and then joined, and `callers` is read only after that, so it
        // needs no lock. The destructor may call this again: the thread is no longer joinable
        // then, and the list is just read once more.
        stopping = true;
        if (thread.joinable()) thread.join();
        std::vector<std::optional<Clock::duration>> held;
        for (const Caller& caller : callers) held.push_back(caller.Held);
        return held;
    }

private:
    struct Caller {
        // Closed by NoteTheShed when the server lets go, or at the end of Run if it never does.
        int Link;
        Clock::time_point Came;
        // Empty as long as the server holds the caller, which is also how the test finds those
        // never let go.
        std::optional<Clock::duration> Held;
    };

    void Run() {
        // Both are due at once, so the first wave comes without delay.
        auto nextWave = Clock::now(), nextLine = nextWave;
        while (!stopping) {
            if (Clock::now() >= nextWave) {
                for (int i = 0; i < Wave; ++i) {
                    // Taken before it connects, so that the server's clock for it starts later.
                    const auto came = Clock::now();
                    const int link = ConnectOverTcp(port);
                    // The length, 28, covers the request line with its line break. The empty line
                    // that would end the head is never sent, so the server keeps waiting for more.
                    send(link, "GET /generate_204 HTTP/1.1\r\n", 28, MSG_NOSIGNAL);
                    callers.push_back({link, came, std::nullopt});
                    // Also looked at between connections, as a wave can take a while and a caller
                    // shed meanwhile would otherwise seem to have been held longer.
                    NoteTheShed();
                }
                ++waves;
                nextWave = Clock::now() + BetweenWaves;
            }
            if (Clock::now() >= nextLine) {
                // Those already shed are passed over: their sockets are closed, and the system may
                // have given the same numbers to newer callers.
                for (const Caller& caller : callers)
                    if (!caller.Held) send(caller.Link, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
                nextLine = Clock::now() + std::chrono::milliseconds(500);
            }
            NoteTheShed();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The last caller's time starts when the last wave ends, so a server that keeps its
        // deadline has shed everyone with ten seconds to spare.
        const auto deadline = Clock::now() + server::WebAnswers::HeadDeadline + std::chrono::seconds(10);
        while (NoteTheShed() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const Caller& caller : callers)
            if (!caller.Held) close(caller.Link);
    }

    /// Notes the callers that the server has let go of; false once it has let go of all.
    bool NoteTheShed() {
        bool anyHeld = false;
        for (Caller& caller : callers) {
            if (caller.Held) continue;
            char byte;
            // A read that does not wait. No data yet means that the caller is still held; a closed
            // connection, an error or an answer means that the server is done with him.
            const ssize_t got = recv(caller.Link, &byte, 1, MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                anyHeld = true;
                continue;
            }
            // Counted from just before the connection and noted a little late, so the figure errs
            // towards too long. A caller that seems shed early really was.
            caller.Held = Clock::now() - caller.Came;
            close(caller.Link);
        }
        return anyHeld;
    }

    std::uint16_t port;
    /// Only the crowd's thread touches them until it has ended.
    std::vector<Caller> callers;
    // These two are shared with the test's thread while the crowd runs, hence atomic.
    std::atomic<int> waves = 0;
    std::atomic<bool> stopping = false;
    // Declared last, so that everything Run uses has been built before it starts.
    std::thread thread;
};

// Asks for the connectivity answer in the midst of a crowd of slow callers, and then looks at how
// long each of those was held. The answer must not wait for them, and they must neither be thrown
// out before their time nor kept after it.
TEST(LocalServer, CallersThatTrickleTheirHeadsHoldUpNobodyAndAreShed) {
    const server::LocalServer server({});
    const std::uint16_t web = server.Ports().Web;
    TricklingCrowd crowd(web);
    ASSERT_TRUE(crowd.AwaitFirstWave());
    // Once the first wave has trickled a line or two.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));

    // Timed around the whole exchange, from connecting to the server's closing.
    const auto asked = std::chrono::steady_clock::now();
    const std::string connectivity = AskOverTcp(web, "GET /generate_204 HTTP/1.1\r\n\r\n");
    const auto waited = std::chrono::steady_clock::now() - asked;
    // The crowd is stopped only now, with the answer in, so slow callers were coming all through
    // the wait.
    const std::vector<std::optional<TricklingCrowd::Clock::duration>> held = crowd.Stop();
    testing::Test::RecordProperty(
        "milliseconds", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
    EXPECT_THAT(connectivity, HasSubstr("HTTP/1.1 204"));
    // The game gives its connectivity check five seconds; and as the crowd keeps coming until the answer is in, an
    // answer that waited for the slow callers to go would not come at all.
    EXPECT_LT(waited, std::chrono::seconds(5)) << "the answer waited for the slow callers";
    // Each is held until its time is up, however many wait, and then shed.
    ASSERT_GE(held.size(), std::size_t{TricklingCrowd::Wave});
    int early = 0, kept = 0;
    for (const auto& each : held) {
        // Counts those let go sooner than the deadline allows. A caller never let go has no time
        // to compare, and is counted as kept instead.
        early += each && *each < server::WebAnswers::HeadDeadline;
        kept += !each;
    }
    EXPECT_EQ(early, 0) << "slow callers shed before their time, to make room";
    EXPECT_EQ(kept, 0) << "slow callers still held";
}

/// Connections that present the key and never say hello, from an address of their own.
class SilentCrowd : Listener {
public:
    // Starts the connections and does not wait; what becomes of them shows as the host is polled.
    SilentCrowd(std::uint16_t port, int count) {
        for (int i = 0; i < count; ++i) links.push_back(host.Connect("127.0.0.1", port, "velmora"));
    }

    /// How many the server holds once it has answered all of them.
    std::size_t Settle() {
        // Waits until no connection is still being set up: each has been let in or turned away, so
        // the count that follows is final for now.
        support::PollUntil([&] {
            host.PollEvents(*this);
            return std::ranges::none_of(links,
                                        [](const PeerPtr& link) { return link->State() == ConnectionState::Outgoing; });
        });
        return Held();
    }
    std::size_t Held() {
        // Polled first, as a connection that the server has dropped still looks connected until
        // its notice has been read.
        host.PollEvents(*this);
        return std::ranges::count(links, ConnectionState::Connected, &Peer::State);
    }

private:
    // Does nothing on purpose: a client that behaved would say hello here.
    void OnPeerConnected(const PeerPtr&) override {}
    void OnReceive(const PeerPtr&, core::ByteView) override {}
    void OnPeerDisconnected(const PeerPtr&, DisconnectReason, core::ByteView) override {}

    Host host{{.Address = "127.0.0.2", .MaxPeers = 64}};
    std::vector<PeerPtr> links;
};

TEST(LocalServer, ConnectionsThatNeverSayHelloAreFewForEachAddressAndSoonDropped) {
    const server::LocalServer server({});
    // The same check for both servers, which differ in the hello they expect.
    const auto expectShed = [](std::uint16_t port, const auto& hello) {
        SilentCrowd crowd(port, 40);
        // Of the 40 that knock, 16 are let in and 24 turned away.
        EXPECT_EQ(crowd.Settle(), 16) << "the silent connections that one address may hold";
        const RawClient honest(port, hello);
        EXPECT_NE(honest.ID, 0) << "another address is not held up";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(support::PollUntil([&] { return crowd.Held() == 0; })) << "silent connections held for ever";
        // The clock starts after the honest client is in, so the silent ones have had somewhat
        // more than these three seconds.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(3))
            << "dropped before a hello could come";
    };
    expectShed(server.Ports().LoadBalancer, JoinLoadBalancerPacket{});
    expectShed(server.Ports().Game, JoinGameServerPacket{});
}

/// Connections that say hello and then nothing, from addresses of their own; each that is let go dials again.
class GreetingCrowd : Listener {
public:
    GreetingCrowd(std::uint16_t port, const auto& hello, int addresses, int each)
        : port(port), hello(NetworkUtils::WriteData(hello).CopyData()) {
        for (int a = 0; a < addresses; ++a)
            hosts.emplace_back(
                HostSettings{.Address = fmt::format("127.0.1.{}", 1 + a), .MaxPeers = static_cast<std::size_t>(each)});
        // All empty at first. The poller takes an empty link for one that has to be dialled, so it
        // makes the first connections as well as the later ones.
        links.resize(hosts.size() * each);
        poller = std::thread([this] {
            while (!stopping) Poll();
        });
    }
    ~GreetingCrowd() override {
        // The thread uses the members, so it must have ended before they are destroyed.
        stopping = true;
        poller.join();
    }

    /// How many the server holds once it has greeted at least `least` of them at once.
    std::size_t Settle(std::size_t least) {
        // `held` is written by the poller's thread, so this merely watches it. When the time runs
        // out, the count reached so far is given.
        support::PollUntil([&] { return held >= least; });
        return held;
    }
    std::size_t Held() const { return held; }
    /// Those let go stay away from now on.
    void StopDialling() { dialling = false; }

private:
    // One round over all hosts: take in news, dial again where a link is missing or gone, and
    // count those greeted. `index` runs on across hosts, so with 30 links each, the third host
    // owns links 60 to 89.
    void Poll() {
        std::size_t index = 0, greeted = 0;
        for (Host& host : hosts) {
            host.PollEvents(*this);
            for (std::size_t i = 0; i < links.size() / hosts.size(); ++i, ++index) {
                PeerPtr& link = links[index];
                if (dialling && (!link || link->State() == ConnectionState::Disconnected))
                    link = host.Connect("127.0.0.1", port, "velmora");
                // Being connected is not enough: the server must have answered the hello too.
                greeted += link && link->State() == ConnectionState::Connected && welcomed.contains(link.get());
            }
        }
        // Published once for each full round, so readers never see a half-made count.
        held = greeted;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void OnPeerConnected(const PeerPtr& peer) override { peer->Send(hello, DeliveryMethod::ReliableOrdered); }
    // Whatever arrives counts as the welcome, since the server has been sent nothing but the
    // hello.
    void OnReceive(const PeerPtr& peer, core::ByteView) override { welcomed.insert(peer.get()); }
    void OnPeerDisconnected(const PeerPtr& peer, DisconnectReason, core::ByteView) override {
        // Forgotten at once, because a later peer may be given the same place in memory and would
        // pass for one already welcomed.
        welcomed.erase(peer.get());
    }

    const std::uint16_t port;
    const core::Bytes hello;
    // A list builds each host in place and never moves it when more are added.
    std::list<Host> hosts;
    std::vector<PeerPtr> links;
    std::set<const Peer*> welcomed;
    std::atomic<std::size_t> held = 0;
    std::atomic<bool> dialling = true, stopping = false;
    std::thread poller;
};

// Asks at least once before looking at the clock, and then every 20 milliseconds until the limit
// has passed. It lets a test choose how long to wait.
bool AwaitFor(std::chrono::seconds most, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (!done())
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
}

TEST(LocalServer, GreetedConnectionsOutOfRoomsLeaveHonestPlayersTheirSeats) {
    const server::LocalServer server({});
    const auto crowd = [](std::uint16_t port, const auto& hello) {
        // 600 from 20 addresses, more than the seats and the transport's slots, that dial again when let go.
        auto greeting = std::make_unique<GreetingCrowd>(port, hello, 20, 30);
        // The 256 are the seats. Up to 16 more are let pass, since a connection that was let go
        // counts here until it hears of it.
        EXPECT_LE(greeting->Settle(240), 256 + 16) << "greeted connections beyond the seats";
        const auto asked = std::chrono::steady_clock::now();
        // Comes from an address outside the crowd, while the crowd keeps dialling for any seat
        // that falls free.
        const RawClient honest(port, hello);
        testing::Test::RecordProperty(fmt::format("greetedMilliseconds{}", port),
                                      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                           std::chrono::steady_clock::now() - asked)
                                                           .count()));
        EXPECT_NE(honest.ID, 0);
        // Those let go hear of it a moment later, and dial again.
        EXPECT_LE(greeting->Held(), 256 + 16);
        return greeting;
    };
    // The crowd given back here is destroyed at the end of the statement, so its connections are
    // no burden to the next check. The second one is kept, to see what becomes of it.
    crowd(server.Ports().LoadBalancer, JoinLoadBalancerPacket{});
    const auto players = crowd(server.Ports().Game, JoinGameServerPacket{});
    // One that has said hello to the game server asks for its room at once.
    players->StopDialling();
    // Nobody dials again now, so the count can only fall, and it must reach zero: a greeted
    // connection that enters no room is let go in time.
    EXPECT_TRUE(AwaitFor(std::chrono::seconds(30), [&] { return players->Held() == 0; }))
        << players->Held() << " greeted connections entered no room and are still held";

    // One address holds a few at most of those out of rooms, whatever the seats left.
    GreetingCrowd one(server.Ports().LoadBalancer, JoinLoadBalancerPacket{}, 1, 48);
    // One address tries 48 connections and may keep 32. Dialling stops before the count, as links
    // that kept coming back would blur it.
    one.Settle(32);
    one.StopDialling();
    EXPECT_TRUE(AwaitFor(std::chrono::seconds(10), [&] { return one.Held() <= 32; })) << "one address holds them all";
}

TEST(LocalServer, AConnectionMakesAFewEmptyRoomsAndARoomsSettingsAreBounded) {
    const core::LogRecorder log;
    const server::LocalServer server({});
    RawClient lobby(server.Ports().LoadBalancer, JoinLoadBalancerPacket{});
    lobby.Next<UpdateRoomsPacket>();
    // Gathers all answers up to that of a friend look-up, which serves as the fence. Room lists
    // are left out, since how many of them come depends on timing.
    const auto answers = [](RawClient& client) {
        auto kinds = client.Drain<FriendListInfoResponsePacket>(FriendListInfoRequestPacket{});
        kinds.erase("UpdateRoomsPacket");
        return kinds;
    };
    // Ten rooms are asked for and nobody enters them: three are made, and the other seven requests
    // are refused.
    for (int i = 0; i < 10; ++i) lobby.Send(CreateRoomRequestPacket{fmt::format("Fresh {}", i), {}, 2});
    // Told that the server is full.
    EXPECT_EQ(answers(lobby), (std::map<std::string, int>{{"GameServersNotFoundPacket", 7}, {"RoomCreatedPacket", 3}}));

    RawClient other(server.Ports().LoadBalancer, JoinLoadBalancerPacket{});
    other.Send(CreateRoomRequestPacket{"Big", {{"Notes", std::string(50'000, 'x')}}, 2});
    // Shows that the refusal above was about size alone. The same connection may still make a room
    // with modest settings, and the oversized request gets no answer, just a line in the log.
    other.Send(CreateRoomRequestPacket{"Mine", {{"Notes", std::string(1'000, 'x')}}, 2});
    EXPECT_EQ(answers(other), (std::map<std::string, int>{{"RoomCreatedPacket", 1}}))
        << "a room's settings past their bound are refused";
    EXPECT_EQ(log.Count("Dropped CreateRoomRequestPacket"), 1);
}

TEST(LocalServer, FriendLookUpsAskAboutAFriendListAtMostAndCostLittle) {
    const core::LogRecorder log;
    const server::LocalServer server({});
    // Ann is on the game server while the questions go to the load balancer, so the answer has to
    // draw on the players of both.
    const RawClient ann(server.Ports().Game, JoinGameServerPacket{0, 0, "Ann", "F-ann"});
    RawClient lobby(server.Ports().LoadBalancer, JoinLoadBalancerPacket{0, 0, "Bo", "F-bo"});
    lobby.Next<UpdateRoomsPacket>();

    // As long as a list may be, with the known players at its two ends, so that the whole of it
    // must be looked through. Repeated names each get an answer of their own, which keeps answers
    // in step with questions.
    std::vector<std::string> friends(MostFriendsAsked, "F-nobody");
    friends.back() = "F-ann";
    friends.front() = "F-bo";
    lobby.Send(FriendListInfoRequestPacket{friends});
    const auto answer = lobby.Next<FriendListInfoResponsePacket>().Friends;
    ASSERT_EQ(answer.size(), MostFriendsAsked);
    EXPECT_TRUE(answer.front().IsOnline);
    EXPECT_TRUE(answer.back().IsOnline);
    EXPECT_EQ(answer.back().PlayerName, "Ann");
    EXPECT_FALSE(answer[1].IsOnline);

    // Lists far past a friend list's length, which compress to little on the wire.
    RawClient eve(server.Ports().LoadBalancer, JoinLoadBalancerPacket{});
    eve.Next<UpdateRoomsPacket>();
    const auto flooded = std::chrono::steady_clock::now();
    // Each list has 65,535 entries, far over the limit of 500.
    for (int i = 0; i < 400; ++i) eve.Send(FriendListInfoRequestPacket{std::vector<std::string>(65'535, "F")});
    // Makes Bo's full list of 500 one entry too long.
    friends.push_back("F-ann");
    const auto asked = std::chrono::steady_clock::now();
    lobby.Send(FriendListInfoRequestPacket{friends});
    lobby.Send(RoomListRequestPacket{});
    // Bo's next frame is the room list: the list of 501 got no answer, yet he stays connected, and
    // Eve's flood does not hold him up.
    lobby.Next<UpdateRoomsPacket>();
    RecordProperty(
        "answeredMilliseconds",
        static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count()));
    // Answered only after all 400 of her lists have been handled, so the log is complete when it
    // is counted.
    eve.Send(RoomListRequestPacket{});
    eve.Next<UpdateRoomsPacket>();
    EXPECT_EQ(log.Count("Dropped FriendListInfoRequestPacket: A list of 501 items, and 500 at most from Bo"), 1);
    // Rounded down, which the bound makes up for. A flood of 2.7 seconds gives 2, so at most 5
    // lines: one for Bo, up to three for Eve, and one to spare.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - flooded);
    EXPECT_THAT(log.Count("Dropped FriendListInfoRequestPacket"),
                testing::AllOf(testing::Ge(2), testing::Le(3 + seconds.count())))
        << "a line a second for each sender";
}

// Floods the room with two kinds of messages, each past its own budget, and then sends calls just
// over and just at the limits of size and list length. Dropped messages must cost nobody the
// connection.
TEST_F(Server, MessagesPastTheirKindsRateSizeOrListsAreDroppedAndTheRoomGoesOn) {
    const core::LogRecorder log;
    GiveMasterAnObject();
    // Builds a call on the master's object. Given a list of players, it is meant for those;
    // otherwise it is for all others in the room.
    const auto others = [&](core::Bytes data = {}, std::vector<std::uint64_t> listed = {}) {
        const RpcTarget target = listed.empty() ? RpcTarget::Others : RpcTarget::PlayerIDs;
        return RPCPacket{master.ID, masterView, false, target, std::move(listed), std::move(data)};
    };
    struct Flood {
        std::string Kind;
        std::function<void()> Send;
        int Count;
        int Burst;
    };
    // Together within what one connection may send of game packets at once, so that the questions after them are heard.
    const Flood floods[] = {
        {"CustomDataPacket",
         [&] {
             guest.Send(CustomDataPacket{"Note", guest.ID, false, true, false, {}, RpcTarget::Others});
         },
         6000, static_cast<int>(BudgetOf(GamePacketType::CustomDataPacket)->Burst)},
        {"RPCPacket", [&] { guest.Send(others()); }, 9000,
         static_cast<int>(BudgetOf(GamePacketType::RPCPacket)->Burst)},
    };
    for (const Flood& flood : floods) {
        for (int i = 0; i < flood.Count; ++i) flood.Send();
        // Shows that the server has worked through the whole flood and that the guest is still
        // connected, before the master's share is counted.
        guest.ExpectNothing();
        const int relayed = master.Drain()[flood.Kind];
        // The exact number is open, because the budget fills up again while the flood runs. It
        // must lie between the burst and a thousand short of the flood: for the 9000 calls, below
        // 8000.
        EXPECT_GE(relayed, flood.Burst) << flood.Kind << ": a burst within the budget is relayed whole";
        EXPECT_LT(relayed, flood.Count - 1000) << flood.Kind << ": a flood is relayed whole";
        EXPECT_THAT(log.Count("Dropped " + flood.Kind), testing::AllOf(testing::Ge(1), testing::Le(3)))
            << "a line a second";
    }

    // Too big, or with a list too long: the message goes, and its sender stays.
    master.Send(others(core::Bytes(64 * 1024 + 1)));
    master.Send(others({}, std::vector<std::uint64_t>(257, guest.ID)));
    // A list of 256 is the longest allowed, so of these three calls this one alone arrives. It
    // names the guest 256 times, and he still gets it once.
    master.Send(others({}, std::vector<std::uint64_t>(256, guest.ID)));
    // The fence before the guest's count: all three calls have been handled, and their sender was
    // not thrown out.
    master.ExpectNothing();
    EXPECT_EQ(guest.Drain(), (std::map<std::string, int>{{"RPCPacket", 1}}));
}

} // namespace
