/*
 * Drives the client side of the network layer against a server that runs in the same process.
 * Small components record which remote calls reached them, and the fixture supplies prefabs and a
 * call table that know these components. Tests connect, enter a room and then either send through
 * the server or put packets straight into the client's queue, as if a peer had sent them. Received
 * packets are handled during a step, so a result that has to travel is awaited by stepping, while
 * local effects are checked at once. Much of the state sits behind global functions, so switches
 * that a test turns are turned back at its end.
 */
#include "network/InstantiateContainer.h"
#include "network/Network.h"
#include "network/VelmoraNetworkBackground.h"
#include "network/internal/RemoteCalls.h"
#include "network/internal/State.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/ConnectionPackets.h"
#include "server/LocalServer.h"
#include "support/EngineTest.h"
#include "support/PollUntil.h"
#include "transport/Host.h"

namespace {

using namespace network;
namespace Net = VelmoraNetworkBackground;

// No serializer is registered for this type, so a call that carries it matches its method but
// cannot be written.
struct Unsendable {};

// Collects the values of received calls in the order of their arrival. It can also instantiate
// another prefab while it is itself being created, which makes one instantiation run inside
// another.
class Counter : public Component {
public:
    static void Describe(TypeInfo<Counter>& type) {
        type.Field("Spawns", &Counter::Spawns)
            .Remote("SyncAdd", &Counter::SyncAdd)
            .Remote("SyncOdd", &Counter::SyncOdd);
    }
    void SyncAdd(const std::vector<int>& values) { Seen.insert(Seen.end(), values.begin(), values.end()); }
    void SyncOdd(Unsendable) {}

    // Name of the prefab to instantiate on creation, filled from the JSON of the object. Empty
    // means none, as on "Plain"; "Parent" sets it to "Plain".
    std::string Spawns;
    std::vector<int> Seen;

private:
    void OnCreate() override {
        if (!Spawns.empty()) Net::Instantiate(Spawns, {}, {});
    }
};
REGISTER_COMPONENT(Counter, Component);

/// A base that declares no remote method of its own, for calls that name it.
class Gadget : public Component {};
REGISTER_COMPONENT(Gadget, Component);

class Bell : public Gadget {
public:
    static void Describe(TypeInfo<Bell>& type) { type.Remote("SyncRing", &Bell::SyncRing); }
    void SyncRing(int times) { Rings += times; }

    // A sum and not a count of calls: the test rings with 1, 2, 4 and 8, so the total tells which
    // calls ran. 11 is 1 + 2 + 8, without the 4.
    int Rings = 0;
};
REGISTER_COMPONENT(Bell, Gadget);

/// Whose calls it takes: the master's to open, anyone's vote in his own name, and anyone's word, with its caller.
class Gate : public Component {
public:
    // The rule given with a method decides whose received calls may run it. InOwnName(1) compares
    // the caller with the argument at index 1, the voter; a method without a rule takes calls from
    // any player.
    static void Describe(TypeInfo<Gate>& type) {
        type.Remote("SyncOpen", &Gate::SyncOpen, FromMaster)
            .Remote("SyncVote", &Gate::SyncVote, InOwnName(1))
            .Remote("SyncWord", &Gate::SyncWord)
            .Remote("SyncOwn", &Gate::SyncOwn, FromOwner);
    }
    void SyncOpen() { ++Opened; }
    void SyncVote(int, std::uint64_t voter) { Voters.push_back(voter); }
    // The leading caller is filled in by the receiving side and is not part of the sent arguments:
    // the packets for this method carry one number.
    void SyncWord(const RemoteCaller& caller, int) { Callers.push_back(caller.PlayerID); }
    void SyncOwn() { ++Owned; }

    int Opened = 0, Owned = 0;
    std::vector<std::uint64_t> Voters, Callers;
};
REGISTER_COMPONENT(Gate, Component);

/// This program's own table: the game's would not know the components above, and `Bell` is left out of it.
constexpr const char* Table = R"({"type": "SyncViewDatabase", "GameKey": "velmora", "ScriptMethodsDatabases": [
    {"ClassTypeName": "Counter", "MethodNames": ["SyncAdd", "SyncOdd"]},
    {"ClassTypeName": "Gadget", "MethodNames": ["SyncRing"]},
    {"ClassTypeName": "Gate", "MethodNames": ["SyncOpen", "SyncVote", "SyncWord", "SyncOwn"]}
]})";

/// One client in this process, against a server in this process.
struct NetworkRuntime : support::EngineTest {
    NetworkRuntime() {
        // The table must be in place before a call is written or read, because calls travel as
        // indexes into it and not as names.
        AddContent("catalogues/SyncViewDatabaseAsset.json", Table);
        AddContent("prefabs/Plain.json", R"({"Counter": {}, "VelmoraSyncView": {}})");
        AddContent("prefabs/Parent.json", R"({"Counter": {"Spawns": "Plain"}, "VelmoraSyncView": {}})");
        AddContent("prefabs/Portal.json", R"({"Gate": {}, "VelmoraSyncView": {}})");
        // The root and its child both have a view, so one instantiation of this prefab needs two
        // IDs.
        AddContent("prefabs/Pair.json",
                   R"({"VelmoraSyncView": {}, "children": [{"name": "Part", "VelmoraSyncView": {}}]})");
    }

    // Runs one step before each look at the condition, so that packets which have arrived are
    // handled first. A bare wait would not get anywhere, as the client works only when stepped.
    bool Await(const std::function<bool()>& done) {
        return support::PollUntil([&] { return Step(), done(); });
    }

    void Connect() {
        Net::ConnectToLB("127.0.0.1", server.Ports().LoadBalancer, "velmora");
        ASSERT_TRUE(Await(Net::IsConnectedToLBandReady));
    }

    void EnterRoom() {
        Connect();
        const Tracked waiter;
        bool joined = false;
        // Subscribed before the room is asked for, so the event cannot be missed. The handler
        // writes to a local by reference and must not outlive this call, which is why its listener
        // is a local too.
        Net::OnJoinedRoom.Add(&waiter, [&] { joined = true; });
        Net::CreateRoom("Den", {}, 4);
        ASSERT_TRUE(Await([&] { return joined; }));
    }

    // Needs a room: outside one the instantiation returns nothing, and the result is dereferenced
    // here without a look.
    static Ref<VelmoraSyncView> Make(std::string_view prefab) {
        return Net::Instantiate(prefab, {}, {})->Get<VelmoraSyncView>();
    }

    // A fresh server for each test. Its port is asked for and not fixed.
    server::LocalServer server{{}};
};

TEST_F(NetworkRuntime, CallsCopyTheirArgumentsAndMistakesShowWhileAlone) {
    EnterRoom();
    const auto view = Make("Plain");
    Counter& counter = *view->Get<Counter>();
    std::vector<int> refilled{1};
    view->RPC("SyncAdd", counter, RpcTarget::AllViaServer, refilled);
    // The first call has not gone round through the server yet. It must still deliver 1, so the
    // arguments have to be copied when the call is made and not when it is sent.
    refilled[0] = 2;
    view->RPC("SyncAdd", typeid(Counter), RpcTarget::AllViaServer, refilled);
    ASSERT_TRUE(Await([&] { return counter.Seen.size() == 2; }));
    EXPECT_EQ(counter.Seen, (std::vector{1, 2}));

    // A vector of unsigned numbers does not match the parameter of SyncAdd, so this counts as an
    // unknown method just like the misspelt name after it. Nobody else is in the room, yet both
    // mistakes must be reported.
    view->RPC("SyncAdd", counter, RpcTarget::Others, std::vector{1u});
    view->RPC("SyncTypo", counter, RpcTarget::Others);
    EXPECT_EQ(log.Count("Method to invoke not found Counter"), 2);
    view->RPC("SyncOdd", counter, RpcTarget::Others, Unsendable{});
    EXPECT_EQ(log.Count("there is no serializer for it. SyncOdd Counter"), 1);
}

TEST_F(NetworkRuntime, EachReceivedCallSeesOnlyItsOwnValues) {
    EnterRoom();
    const auto view = Make("Plain");
    Counter& counter = *view->Get<Counter>();
    // Calls of `Counter.SyncAdd` as a peer sends them, one after another.
    for (const std::any& values : {std::any(std::vector{1, 2, 3}), std::any(std::vector{4}), std::any(),
                                   std::any(std::vector<int>{}), std::any(std::vector{5})}) {
        NetDataWriter call;
        // A call starts with the index of the method and then that of its class. Both are 0 here:
        // SyncAdd is the first method of the first class in the table.
        call.Put(0);
        call.Put(0);
        Serializers::WriteValues(call, {values}, "");
        try {
            // Read directly and not through the queue, so that the exception for the absent value
            // reaches this test.
            RemoteCalls::ReadRPCPacket(*view, call.CopyData(), 9);
        } catch (const ProtocolError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("SyncAdd with required args \nnull object"))
                << "the absent value stayed absent";
        }
    }
    // The absent value and the empty vector add nothing. Anything left over from an earlier call
    // would show up here as a repeated number, such as 2 and 3 again after the 4.
    EXPECT_EQ(counter.Seen, (std::vector{1, 2, 3, 4, 5}));
}

TEST_F(NetworkRuntime, ACallMayNameABaseClassAndOnlyListedCallsTravel) {
    AddContent("prefabs/Bell.json", R"({"Bell": {}, "VelmoraSyncView": {}})");
    EnterRoom();
    const auto view = Make("Bell");
    Bell& bell = *view->Get<Bell>();
    // The target All runs the call here at once, without a step and without the table. The next
    // call goes through the server and does need an entry, which it finds under Gadget.
    view->RPC("SyncRing", typeid(Gadget), RpcTarget::All, 1);
    EXPECT_EQ(bell.Rings, 1) << "the method is the component's, though the call names its base";
    view->RPC("SyncRing", typeid(Gadget), RpcTarget::AllViaServer, 2);
    ASSERT_TRUE(Await([&] { return bell.Rings == 3; })) << "the base class's entry carried it";

    // Named by the component itself, the call is looked up under Bell. The table has no such
    // class, so both indexes stay -1 and the call ends in a log line.
    view->RPC("SyncRing", bell, RpcTarget::AllViaServer, 4);
    ASSERT_TRUE(Await([&] { return log.Count("Not Found id to writer -1 -1 which name is SyncRing Bell") == 1; }));
    // This later call marks the end of the wait: a 4 sent before it would have arrived first, and
    // the sum would be 15 and not 11.
    view->RPC("SyncRing", typeid(Gadget), RpcTarget::AllViaServer, 8);
    ASSERT_TRUE(Await([&] { return bell.Rings == 11; }));
    EXPECT_EQ(bell.Rings, 11) << "what the table lacks was never sent";
}

TEST_F(NetworkRuntime, CallsAreHeldUntilTheViewIsRegisteredAndLeavingUnregistersIt) {
    // A view placed in the scene with a fixed ID, told to survive the end of the connection. The
    // object made later in the room has no such setting, and the two are compared after leaving.
    const auto object =
        Spawn(R"({"VelmoraSyncView": {"UniqueSceneViewID": 5, "DestroyOnDisconnected": false}, "Counter": {}})");
    const auto view = object->Get<VelmoraSyncView>();
    Counter& counter = *object->Get<Counter>();
    view->RPC("SyncAdd", counter, RpcTarget::All, std::vector{1});
    view->RPC("SyncAdd", counter, RpcTarget::Owner, std::vector{2});
    // A step outside a room must not release the held calls.
    Step();
    EXPECT_TRUE(counter.Seen.empty());
    EnterRoom();
    // Entering the room registers the view and runs the held calls in the order they were made.
    // The one for the owner runs here as well, since the view belongs to this client.
    EXPECT_EQ(counter.Seen, (std::vector{1, 2}));
    EXPECT_TRUE(view->IsMine() && view->IsScene());

    const auto made = Make("Plain");
    Net::LeaveRoom();
    // InRoom turns false at once, while the room itself is let go only in a later step. Code that
    // needs the objects gone has to wait for the second.
    EXPECT_FALSE(Net::InRoom());
    ASSERT_TRUE(Await([] { return !Net::CurrentRoom(); }));
    // The instantiated object was destroyed with the room, so its reference reads as empty. The
    // scene object is still there and is merely no longer registered.
    EXPECT_FALSE(made);
    EXPECT_FALSE(view->isReady());
}

TEST_F(NetworkRuntime, AnObjectMadeByAnothersCreationHookGetsItsOwnID) {
    EnterRoom();
    const std::uint32_t first = Net::PlayerViewIDPool().MinViewID;
    // The parent must take its ID before its creation hook runs. The child made inside that hook
    // then gets the next one and not the same.
    EXPECT_EQ(Make("Parent")->ViewID(), first);
    EXPECT_EQ(VelmoraSyncView::Find(first + 1)->Name(), "Plain");
}

TEST_F(NetworkRuntime, AFailedInstantiationTakesNoIDsAndNoNameIsAPath) {
    EXPECT_FALSE(Net::Instantiate("Plain", {}, {})) << "outside a room";
    EnterRoom();
    // The path would lead to an existing prefab, so it is refused for its form and not because
    // nothing is found.
    EXPECT_FALSE(Net::Instantiate("../prefabs/Plain", {}, {}));
    // A pool made from 100 and 101 cannot supply the two views of "Pair". The failed attempt must
    // not use up an ID either, as "Plain" still receives 100 afterwards.
    Net::UpdateViewPool({}, {true, false, Net::PlayerID(), 100, 101});
    EXPECT_FALSE(Net::Instantiate("Pair", {}, {}));
    EXPECT_EQ(Make("Plain")->ViewID(), 100u);
}

TEST_F(NetworkRuntime, AResourceMayBeNamedWithItsFolderInTheIndex) {
    AddContent("prefabs/kit/Crate.json", R"({"Counter": {}, "VelmoraSyncView": {}})");
    EnterRoom();
    // The name with its folder and the bare name reach the same prefab, and the object is named
    // after the last part in both cases.
    for (const std::string_view name : {"kit/Crate", "Crate"}) {
        const auto made = Net::Instantiate(name, {}, {});
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->Name(), "Crate(Clone)");
    }
    // Near misses are not tidied up into a valid name: empty or dotted parts, a wrong folder and
    // the file extension are each refused, as is "kit/Plain", which pairs a real prefab with a
    // folder it is not in.
    for (const std::string_view name : {"Crate/", "/kit/Crate", "kit//Crate", "kit/../kit/Crate", "./kit/Crate",
                                        "prefabs/kit/Crate", "tools/Crate", "kit/Plain", "kit/Crate.json"})
        EXPECT_FALSE(Net::Instantiate(name, {}, {})) << name;
}

TEST_F(NetworkRuntime, APeerCannotInstantiateWhatBelongsInAScene) {
    AddContent("prefabs/Placed.json", R"({"VelmoraSyncView": {"UniqueSceneViewID": 7}})");
    EnterRoom();
    NetDataWriter record;
    // The body is written by the same code that a sender uses, so the packet is well formed and
    // can be turned down only for what the prefab is.
    InstantiateContainer{"Placed", "Placed"}.Serialize(record);
    State::Get().AddGamePacketToQueue(InstantiatePacket{9, 0, {{"Placed", 90000, 9, false}}, record.CopyData()});
    Step(2);
    EXPECT_FALSE(Scenes::Find("Placed(Clone)"));
    // The client goes on working after the refusal and can still make objects of its own.
    EXPECT_TRUE(Make("Plain")->IsMine());
}

TEST_F(NetworkRuntime, AnObjectOfAMapThatWasLeftIsNotMadeOnTheNext) {
    EnterRoom();
    // The client is now on map 2, so of the packets below one lies behind it, one matches and one
    // lies ahead. The scene number is added to the view ID, so 90001 to 90003 tell them apart.
    Net::UpdateSceneID(2, false);
    NetDataWriter record;
    InstantiateContainer{"Plain", "Plain"}.Serialize(record);
    // Sent on map 1 before the change reached the server, and read here on map 2; then made again on map 2.
    for (const std::uint32_t scene : {1u, 2u, 3u})
        State::Get().AddGamePacketToQueue(
            InstantiatePacket{9, scene, {{"Plain", 90000 + scene, 9, false}}, record.CopyData()});
    Step(2);
    EXPECT_FALSE(VelmoraSyncView::Find(90001));
    EXPECT_TRUE(VelmoraSyncView::Find(90002));
    EXPECT_TRUE(VelmoraSyncView::Find(90003)) << "one of a map that this client has yet to reach";
}

TEST_F(NetworkRuntime, APacketThatFailsIsDroppedAloneWithALineASecondForItsSenderAndKind) {
    EnterRoom();
    // Starts to record after the room was entered, so lines written while connecting do not count.
    const core::LogRecorder log;
    State& state = State::Get();
    // Objects without their data, from two senders, and a sound one behind them.
    for (std::uint32_t i = 0; i < 50; ++i)
        state.AddGamePacketToQueue(InstantiatePacket{9, 0, {{"Plain", 90000 + i, 9, false}}, {}});
    state.AddGamePacketToQueue(InstantiatePacket{8, 0, {{"Plain", 80000, 8, false}}, {}});
    NetDataWriter record;
    InstantiateContainer{"Plain", "Plain"}.Serialize(record);
    state.AddGamePacketToQueue(InstantiatePacket{9, 0, {{"Plain", 90100, 9, false}}, record.CopyData()});
    // A single step has to get through all 52 packets: 50 broken ones from player 9, one from
    // player 8 and the sound one last.
    Step();
    EXPECT_TRUE(VelmoraSyncView::Find(90100)) << "the packet behind the broken ones waited for another frame";
    EXPECT_EQ(log.Count("Dropped InstantiatePacket from player 9"), 1);
    EXPECT_EQ(log.Count("Dropped InstantiatePacket from player 8"), 1);
    EXPECT_EQ(log.Count("Exception in"), 0) << "a peer's bad packet is no fault of this program's";
    // Those left out are told of once the sender is quiet, even when no other of his ever fails.
    EXPECT_TRUE(support::PollUntil([&] {
        Step();
        // The first of the 50 failures got its own line, and the other 49 are summed up in one.
        // Player 8 failed once, so no such line may follow for him.
        return log.Count("Dropped 49 more of InstantiatePacket from player 9") == 1;
    }));
    EXPECT_EQ(log.Count("more of InstantiatePacket from player 8"), 0);
}

// Counts by level and not by wording, so an unexpected warning fails a test as well.
int Complaints(const core::LogRecorder& log) {
    return static_cast<int>(std::ranges::count_if(
        log.Lines(), [](const core::LogLine& line) { return line.Level >= core::LogLevel::Warning; }));
}

/// A call of `Gate` as the server relays it, naming its caller.
RPCPacket GateCall(std::uint64_t caller, std::uint32_t view, int method, const Arguments& values) {
    NetDataWriter data;
    data.Put(method);
    // Gate is the third class of the table and so has the index 2. The method index in front of it
    // follows the table too: SyncOpen 0, SyncVote 1, SyncWord 2, SyncOwn 3.
    data.Put(2);
    Serializers::WriteValues(data, values, "");
    return {caller, view, false, RpcTarget::All, {}, data.CopyData()};
}

TEST_F(NetworkRuntime, AReceivedCallRunsOnlyForTheCallersThatItsMethodAllows) {
    EnterRoom();
    const core::LogRecorder log;
    const auto view = Make("Portal");
    Gate& gate = *view->Get<Gate>();
    // This client made the room and the view, so it is both master and owner; the other caller is
    // neither. In the votes, other + me - caller yields whichever of the two is not calling.
    const std::uint64_t me = Net::PlayerID(), other = me + 1;
    State& state = State::Get();
    for (const std::uint64_t caller : {other, me}) {
        state.AddGamePacketToQueue(GateCall(caller, view->ViewID(), 0, {}));
        state.AddGamePacketToQueue(GateCall(caller, view->ViewID(), 3, {}));
        // In the other's name, then in his own.
        state.AddGamePacketToQueue(GateCall(caller, view->ViewID(), 1, MakeArguments(1, other + me - caller)));
        state.AddGamePacketToQueue(GateCall(caller, view->ViewID(), 1, MakeArguments(1, caller)));
        state.AddGamePacketToQueue(GateCall(caller, view->ViewID(), 2, MakeArguments(1)));
    }
    Step();
    EXPECT_EQ(gate.Opened, 1) << "only the master opens it";
    EXPECT_EQ(gate.Owned, 1) << "only its owner";
    // Four votes arrive, two from each caller, and those cast in someone else's name are dropped
    // whoever sent them.
    EXPECT_EQ(gate.Voters, (std::vector{other, me}));
    EXPECT_EQ(gate.Callers, (std::vector{other, me}));
    // A line a second for each caller tells of what was dropped.
    EXPECT_EQ(
        log.Count(fmt::format("Dropped RPCPacket from player {}: [VelmoraSyncView] Gate SyncOpen is not for", other)),
        1);
    EXPECT_EQ(
        log.Count(fmt::format("Dropped RPCPacket from player {}: [VelmoraSyncView] Gate SyncVote is not for", me)), 1);
    // Four calls are dropped, three of the other player's and one of this client's, but each
    // caller gets one line, which tells of his first.
    EXPECT_EQ(Complaints(log), 2);
    // A call that this program makes runs whoever may call it, and tells its method that it came from here.
    view->RPC("SyncWord", gate, RpcTarget::All, 5);
    // The caller is filled in for a local call too, although only the 5 was passed.
    EXPECT_EQ(gate.Callers.back(), me);
}

TEST_F(NetworkRuntime, AFloodOfCallsThatCannotBePlacedWritesALineASecond) {
    EnterRoom();
    const core::LogRecorder log;
    const auto view = Make("Portal");
    State& state = State::Get();
    const std::uint64_t eve = Net::PlayerID() + 7;
    for (int i = 0; i < 30'000; ++i) {
        // No data, the wrong types, a method that the table lacks, a view that nobody has, and no right to call.
        RPCPacket call = GateCall(eve, view->ViewID(), i % 5 == 2 ? 9 : 1, MakeArguments(std::string("x")));
        // The five kinds take turns, 6000 of each. Remainder 1 stays as it was built: a text where
        // SyncVote expects two numbers.
        if (i % 5 == 0) call.Data.clear();
        if (i % 5 == 3) call.ViewID = 99'999;
        if (i % 5 == 4) call = GateCall(eve, view->ViewID(), 0, {});
        state.AddGamePacketToQueue(std::move(call));
    }
    Step();
    // The limit goes by sender and kind of packet and not by the reason for the failure; otherwise
    // five lines would stand here.
    EXPECT_EQ(Complaints(log), 1) << "one line tells of them all";
    EXPECT_EQ(log.Count(fmt::format("Dropped RPCPacket from player {}", eve)), 1);
    EXPECT_TRUE(support::PollUntil([&] {
        Step();
        // 30,000 failures less the one already reported.
        return log.Count("Dropped 29999 more of RPCPacket from player") == 1;
    }));
}

TEST_F(NetworkRuntime, ReconnectingAtOnceStartsAfreshAndMayGoUnscrambled) {
    Connect();
    // The network clock is the Unix time plus a fixed offset of 62,135,596,800 seconds. Five
    // seconds of difference are allowed.
    EXPECT_NEAR(Net::GetTime(), 62'135'596'800.0 + static_cast<double>(std::time(nullptr)), 5);
    Net::Disconnect();
    // Set before the new connection is opened, so that it applies to that one.
    Net::SetEncryptionEnabled(false);
    Net::ConnectToLB("127.0.0.1", server.Ports().LoadBalancer, "velmora");
    // The ID of the first connection must be gone at once, without a step in between.
    EXPECT_EQ(Net::PlayerID(), 0u);
    EnterRoom();
    // The one line comes from the first connection, and those made after the switch add none.
    EXPECT_EQ(log.Count("Encrypted connection ready 32"), 1);
    Net::SetEncryptionEnabled(true);
    Net::Stop();
    // Stopping a client that is already stopped must do nothing.
    Net::Stop();
    EXPECT_FALSE(Net::IsConnected() || State::Get().GameServer.IsRunning());
}

TEST_F(NetworkRuntime, AServerKeyOfTheWrongLengthClosesTheConnection) {
    struct BadServer : transport::Listener {
        transport::RequestAnswer OnConnectionRequest(std::string_view) override {
            return transport::RequestAnswer::Accept;
        }
        void OnPeerConnected(const transport::PeerPtr&) override {}
        void OnReceive(const transport::PeerPtr& peer, ByteView) override {
            // Answers whatever the client sends with an acceptance that offers the player ID 1 and
            // a key of 31 bytes, one short of the 32 that a good connection reports.
            peer->Send(NetworkUtils::WriteData(PlayerJoinAcceptedPacket{1, Guid::New(), Bytes(31, 9)}).Data(),
                       transport::DeliveryMethod::ReliableOrdered);
        }
        void OnPeerDisconnected(const transport::PeerPtr&, transport::DisconnectReason, ByteView) override {
            WasLeft = true;
        }
        bool WasLeft = false;
    } bad;
    transport::Host host({.Address = "127.0.0.1"});
    Net::ConnectToLB("127.0.0.1", host.Port(), "");
    // Both ends live on this thread: the wait steps the client, and polling the host delivers its
    // side. Leaving out either would stall the exchange.
    ASSERT_TRUE(Await([&] { return host.PollEvents(bad), bad.WasLeft; }));
    EXPECT_EQ(log.Count("key of 31 bytes"), 1);
    // The offered ID was not taken over, so the key has to be checked before the rest of the
    // answer is used.
    EXPECT_EQ(Net::PlayerID(), 0u);
}

TEST_F(NetworkRuntime, NothingQueuedLeavesOrRunsWhileHandlingIsOff) {
    EnterRoom();
    const Tracked listener;
    std::vector<std::string> keys;
    Net::OnCustomDataReaded.Add(&listener, [&](const std::string& key, auto, auto) { keys.push_back(key); });
    const auto echo = [](const char* key) {
        // Sent to all through the server, the packet comes back to its sender, so one client can
        // watch both directions.
        return CustomDataPacket{key, 0, false, true, false, {}, RpcTarget::AllViaServer};
    };

    Net::SetReadDataEnabled(false);
    State& state = State::Get();
    // This one goes into the queue and has to wait there. The next is sent past the queue and
    // leaves even while handling is off.
    state.GameServer.SendData(echo("queued"));
    state.GameServer.SendDataNow(NetworkUtils::WriteData(echo("at once")), DeliveryMethod::ReliableOrdered);
    // The returned packet sits in the inbox, which proves that it arrived; that no key was noted
    // shows that it was not handled.
    ASSERT_TRUE(Await([&] { return !state.Inbox.Lock()->GamePackets.empty(); }));
    EXPECT_TRUE(keys.empty());

    Net::SetReadDataEnabled(true);
    ASSERT_TRUE(Await([&] { return keys.size() == 2; }));
    // The packet queued first arrives last, so it left only after handling was switched on again.
    EXPECT_THAT(keys, testing::ElementsAre("at once", "queued"));
}

TEST_F(NetworkRuntime, AnOfflineRoomIsHeldButNeverJoined) {
    Net::SetOfflineMode(true);
    // No connection was made before this. Offline, the room is there as soon as the call returns.
    Net::CreateRoom("Den", {}, 4);
    EXPECT_EQ(Net::CurrentRoom()->RoomData.Address, "localhost");
    EXPECT_FALSE(Net::InRoom() || Net::IsMasterClient());
    // The mode is not part of the fixture and would carry over into later tests.
    Net::SetOfflineMode(false);
}

} // namespace
