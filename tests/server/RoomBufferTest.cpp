/*
 * Fills a RoomBuffer by hand under small limits and checks what it keeps, refuses or drops. Add
 * either takes a packet, sometimes by letting older calls go, or returns false; Entries and Bytes
 * show what is counted, and Replay shows which packets remain and in what order. Leaving,
 * destroying objects and clearing a scene give counted space back, so later adds depend on those
 * steps. Helpers build packets whose last data byte marks the call, which lets a test name the
 * survivors. A replaced global operator new counts allocations, to compare the work of a leave in
 * rooms of different sizes.
 */
#include "server/internal/RoomBuffer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace protocol;
using server::BufferLimits;
using server::RoomBuffer;

constexpr std::uint64_t Ann = 1, Bob = 2, Eve = 3, Cy = 4;

// The packet carries Ann's ID whoever sends it. The sender that a call counts against is the
// second argument of Add, so a test can charge this same packet to Bob.
RPCPacket CallOn(std::uint32_t view, std::size_t size = 0, std::uint8_t fill = 7) {
    RPCPacket call{Ann, view};
    call.Data.assign(size, fill);
    return call;
}

// The sender travels inside the packet here, so Add takes no second argument. With isMain set it
// becomes the entry that names the map.
CustomDataPacket Message(std::uint64_t sender, bool isMain = false) {
    return {isMain ? "LevelChange" : "Note", sender, true, true, isMain};
}

TEST(RoomBuffer, KeepsNoMoreForLaterPlayersThanItsBoundsAndFreesWhatItForgets) {
    RoomBuffer buffer(BufferLimits{.RoomEntries = 6, .RoomBytes = 4000, .SenderEntries = 4, .SenderBytes = 1000});
    EXPECT_TRUE(buffer.Add(Message(Ann, true)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(buffer.Add(CallOn(1), Ann));
    // The map message counts for Ann too: with her three calls she stands at the limit of four.
    EXPECT_FALSE(buffer.Add(CallOn(1), Ann)) << "past the sender's count";
    EXPECT_TRUE(buffer.Add(CallOn(1, 800), Bob));
    EXPECT_FALSE(buffer.Add(CallOn(1, 800, 8), Bob)) << "past the sender's bytes";
    EXPECT_TRUE(buffer.Add(Message(Bob)));
    EXPECT_FALSE(buffer.Add(Message(Eve))) << "past the room's count";
    // The room is already at six, and the count shows that this map message takes the place of the
    // earlier one: with the object below it comes to seven, not eight.
    EXPECT_TRUE(buffer.Add(Message(Ann, true))) << "the entry that names the map is never refused";
    EXPECT_TRUE(buffer.Add(InstantiatePacket{Eve, 0, {{"Kite", 7, Eve}}})) << "nor is an object";
    EXPECT_EQ(buffer.Entries(), 7);
    buffer.DestroyObjectsOf(Eve);
    EXPECT_EQ(buffer.Entries(), 6);

    // Six entries fall to two, which leaves room for the four that follow: Eve's message and three
    // calls of Ann's.
    buffer.Leave(Bob);
    buffer.RemoveCallsBy(Ann);
    EXPECT_EQ(buffer.Entries(), 2);
    EXPECT_TRUE(buffer.Add(Message(Eve)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(buffer.Add(CallOn(1), Ann)) << "what was forgotten no longer counts";
    buffer.ClearScene(0);
    EXPECT_EQ(buffer.Entries(), 0);
    EXPECT_EQ(buffer.Bytes(), 0);
}

// An eight-byte head comes first, and its first byte tells the methods apart. The argument is the
// last byte, so Data.back() reads it.
RPCPacket Method(std::uint32_t view, std::uint8_t method, std::uint8_t argument) {
    RPCPacket call{Ann, view};
    call.Data = {method, 0, 0, 0, 1, 0, 0, 0, argument};
    return call;
}

TEST(RoomBuffer, PastItsBoundACallTakesThePlaceOfItsSendersOldestOfTheSameMethodOnTheSameView) {
    RoomBuffer buffer(BufferLimits{.SenderEntries = 4});
    buffer.Add(Message(Ann, true));
    ASSERT_TRUE(buffer.Add(Method(1, 1, 40), Bob));
    ASSERT_TRUE(buffer.Add(Method(1, 1, 10), Ann));
    ASSERT_TRUE(buffer.Add(Method(1, 1, 11), Ann));
    ASSERT_TRUE(buffer.Add(Method(1, 2, 20), Ann));
    // Ann is at four with the map message, 10, 11 and 20. The new 10 pushes out the old one and
    // goes to the end, so her count stays at four.
    EXPECT_TRUE(buffer.Add(Method(1, 1, 10), Ann)) << "the first method's earlier state, set again";
    EXPECT_FALSE(buffer.Add(Method(1, 1, 12), Ann)) << "a new value, which may add to what the others did";
    EXPECT_FALSE(buffer.Add(Method(1, 3, 30), Ann)) << "a method it has kept nothing of";
    EXPECT_FALSE(buffer.Add(Method(2, 2, 21), Ann)) << "the same method on another view";

    std::vector<int> kept;
    for (const RoomBuffer::Packet& packet : buffer.Replay(Ann))
        if (const auto* call = std::get_if<RPCPacket>(&packet)) kept.push_back(call->Data.back());
    // Replay keeps the order of adding, so the repeated 10 comes after 20 rather than in its old
    // place.
    EXPECT_EQ(kept, (std::vector{40, 11, 20, 10})) << "the call of another sender stays";
    EXPECT_EQ(buffer.Entries(), 5);
}

TEST(RoomBuffer, ABigEntryCountsByItsSize) {
    RoomBuffer buffer(BufferLimits{.RoomBytes = 3000});
    EXPECT_TRUE(buffer.Add(CallOn(1, 2000), Ann));
    EXPECT_FALSE(buffer.Add(CallOn(1, 2000), Bob));
    EXPECT_TRUE(buffer.Add(CallOn(1, 100), Bob));
    // The two calls carry exactly 2100 bytes of data, so an entry must cost more than its data
    // alone.
    EXPECT_GT(buffer.Bytes(), 2100);
}

TEST(RoomBuffer, AnObjectCountsByItsSizeAndOnePastTheBoundIsRefusedWithItsViews) {
    RoomBuffer buffer(BufferLimits{.RoomBytes = 5000, .SenderEntries = 1, .SenderBytes = 3000});
    // Each object has two views, the given number and the next, so the numbers used below lie ten
    // apart.
    const auto object = [](std::uint64_t owner, std::uint32_t view, std::size_t size) {
        return InstantiatePacket{owner, 0, {{"Kite", view, owner}, {"Tail", view + 1, owner}}, core::Bytes(size, 1)};
    };
    EXPECT_TRUE(buffer.Add(object(Eve, 10, 2000)));
    EXPECT_TRUE(buffer.Add(object(Eve, 20, 100))) << "objects are not bounded in number";
    // Eve already has 2100 bytes of data in two objects, and 2000 more would pass her 3000. There
    // are no calls in the buffer that could make way.
    EXPECT_FALSE(buffer.Add(object(Eve, 30, 2000))) << "past the sender's bytes";
    EXPECT_EQ(buffer.FindView(30), nullptr);
    EXPECT_EQ(buffer.FindView(31), nullptr) << "a refused object has no views";
    EXPECT_TRUE(buffer.Add(object(Bob, 40, 2500)));
    EXPECT_FALSE(buffer.Add(object(Ann, 50, 1000))) << "past the room's bytes";
    EXPECT_FALSE(buffer.Add(CallOn(40, 1000), Ann)) << "and calls count with objects";
    ASSERT_NE(buffer.FindView(11), nullptr);

    // This frees Eve's 2100 bytes. Bob's 2500 and the two objects of 1000 then make 4500, under
    // the room's 5000.
    buffer.DestroyObjectsOf(Eve);
    EXPECT_TRUE(buffer.Add(object(Ann, 50, 1000))) << "a destroyed object no longer counts";
    EXPECT_TRUE(buffer.Add(object(Eve, 30, 1000)));
    EXPECT_NE(buffer.FindView(31), nullptr);
}

TEST(RoomBuffer, TheOldestCallsMakeWayForAnObjectTheSendersFirst) {
    RoomBuffer buffer(BufferLimits{.RoomBytes = 4500, .SenderBytes = 3000});
    buffer.Add(Message(Ann, true));
    for (std::uint8_t i = 0; i < 4; ++i) ASSERT_TRUE(buffer.Add(CallOn(1, 500, i), Ann));
    for (std::uint8_t i = 0; i < 4; ++i) ASSERT_TRUE(buffer.Add(CallOn(1, 500, 10 + i), Bob));
    // Ann's 2000 bytes of calls and this 1500 pass her 3000. Dropping call 0 leaves exactly 3000
    // of data, which the cost of the entries tips over, so call 1 goes too. The room then stands
    // at 4500 of data, again just over, and its oldest call, 2, goes.
    ASSERT_TRUE(buffer.Add(InstantiatePacket{Ann, 0, {{"Kite", 10, Ann}}, core::Bytes(1500, 1)}))
        << "past the sender's bytes and the room's";
    std::vector<int> kept;
    for (const RoomBuffer::Packet& packet : buffer.Replay(Ann))
        if (const auto* call = std::get_if<RPCPacket>(&packet)) kept.push_back(call->Data.back());
    EXPECT_EQ(kept, (std::vector{3, 10, 11, 12, 13})) << "Ann's oldest went for her bound, then the room's oldest";

    // 3000 bytes of data and the entry's own cost pass Bob's bound even with no calls of his, so
    // the refusal has to come before anything is dropped.
    EXPECT_FALSE(buffer.Add(InstantiatePacket{Bob, 0, {{"Kite", 20, Bob}}, core::Bytes(3000, 1)}));
    EXPECT_EQ(buffer.Entries(), 7) << "an object that would not fit even so costs no call";
}

TEST(RoomBuffer, MakingAndDestroyingObjectsPushesOutNoMoreOfTheOthersCallsThanASmallAllowance) {
    RoomBuffer buffer(BufferLimits{.RoomBytes = 4500, .SenderBytes = 4500, .RoomWayBytes = 1200});
    buffer.Add(Message(Ann, true));
    for (std::uint8_t i = 0; i < 8; ++i) ASSERT_TRUE(buffer.Add(CallOn(1, 500, i), Ann));
    // Counts the survivors of Ann's first eight calls. Their last bytes are 0 to 7, while the
    // calls she adds during the churn start at 20.
    const auto firstCalls = [&] {
        return std::ranges::count_if(buffer.Replay(Ann), [](const RoomBuffer::Packet& packet) {
            const auto* call = std::get_if<RPCPacket>(&packet);
            return call && call->Data.back() < 20;
        });
    };
    const auto kite = [](std::uint64_t owner, std::uint32_t view) {
        return InstantiatePacket{owner, 0, {{"Kite", view, owner}}, core::Bytes(600, 1)};
    };

    int made = 0;
    for (int round = 0; round < 10; ++round) {
        // Ann's 4000 bytes and a kite of 600 pass 4500, so a kite costs one call of a little over
        // 500. Two such calls fit in the allowance of 1200 and a third does not, which leaves six
        // of the eight. From then on the kite is refused and made stops growing.
        made += buffer.Add(kite(Eve, 10));
        buffer.DestroyObjectsOf(Eve);
        // Ann's play goes on, and fills what Eve's object left.
        buffer.Add(CallOn(2, 500, static_cast<std::uint8_t>(20 + round)), Ann);
    }
    EXPECT_GE(made, 1) << "a player's first object makes way";
    EXPECT_EQ(firstCalls(), 6) << "Eve's churn cost Ann's first calls no more than the allowance";

    // The room is still full, so Bob's kite also needs a call to make way; what Eve has used up
    // does not count against him.
    EXPECT_TRUE(buffer.Add(kite(Bob, 30))) << "another player still spawns";
    buffer.SetSceneID(1);
    // The old scene's calls must be gone before Ann's next eight: two sets of 4000 bytes would not
    // fit in 4500.
    buffer.ClearScene(0);
    buffer.Add(Message(Ann, true));
    for (std::uint8_t i = 0; i < 8; ++i) ASSERT_TRUE(buffer.Add(CallOn(1, 500, i), Ann));
    EXPECT_TRUE(buffer.Add(kite(Eve, 10))) << "a new map gives a new allowance";
}

} // namespace

namespace counting {

/// Every allocation of this test program, so that a test can count the work that an operation does.
std::size_t allocations = 0;

} // namespace counting

// The standard library's default operator new[] calls this one, so array allocations are counted
// as well.
void* operator new(std::size_t size) {
    ++counting::allocations;
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a pointer that is not null even for size zero.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

// Blocks now come from malloc, so they must go back through free; replacing operator new alone
// would leave the two mismatched.
void operator delete(void* block) noexcept {
    std::free(block);
}

// The compiler may call this sized form instead of the plain one, so both are replaced.
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

InstantiatePacket Kite(std::uint64_t owner, std::uint32_t view) {
    return {owner, 0, {{"Kite", view, owner}, {"Tail", view + 1, owner}}};
}

/// A room where the others keep `others` objects with a call on each, and Eve `hers`, with a call of hers and one of
/// Bob's on each; returns the allocations of her leaving and of taking her objects away.
std::size_t AllocationsOfALeave(int others, int hers) {
    // The limits lie far above what is added, so nothing makes way while the room fills and the
    // final count is exact.
    RoomBuffer buffer(BufferLimits{
        .RoomEntries = 1'000'000, .RoomBytes = 1 << 30, .SenderEntries = 1'000'000, .SenderBytes = 1 << 30});
    buffer.Add(Message(Ann, true));
    for (int i = 0; i < others; ++i) {
        // Views go up in twos because a kite takes two. With 20,000 others they end at 49,999,
        // well below Eve's, which start at 500,000.
        const auto view = static_cast<std::uint32_t>(10'000 + 2 * i);
        buffer.Add(Kite(i % 2 ? Ann : Bob, view));
        buffer.Add(Method(view, 1, 1), Ann);
    }
    for (int i = 0; i < hers; ++i) {
        const auto view = static_cast<std::uint32_t>(500'000 + 2 * i);
        buffer.Add(Kite(Eve, view));
        buffer.Add(Method(view, 1, 1), Eve);
        // Bob's call is on the second view of Eve's object, so it must go with the object although
        // he stays.
        buffer.Add(Method(view + 1, 2, 1), Bob);
    }
    // Read after the room is filled and again before the checks, so that neither the setup nor
    // gtest's own allocations are counted.
    const std::size_t before = counting::allocations;
    int destroyed = 0;
    // Leave returns the roots of the leaver's objects but does not destroy them; the caller does
    // that one by one.
    for (const std::uint32_t root : buffer.Leave(Eve)) destroyed += buffer.DestroyObject(root).has_value();
    const std::size_t spent = counting::allocations - before;
    EXPECT_EQ(destroyed, hers);
    // The map message and two entries for each object of the others remain: 2001 for 1000 objects.
    EXPECT_EQ(buffer.Entries(), 1 + 2 * static_cast<std::size_t>(others));
    return spent;
}

TEST(RoomBuffer, TakingALeaversObjectsAwayAllocatesAsMuchHoweverMuchTheOthersKeep) {
    for (const int hers : {10, 1000}) {
        // The baseline is the same leave with no objects of others in the room. The counts must
        // match exactly, so even one more allocation per object of theirs would show.
        const std::size_t alone = AllocationsOfALeave(0, hers);
        for (const int others : {1000, 20'000})
            EXPECT_EQ(AllocationsOfALeave(others, hers), alone)
                << hers << " objects of hers, " << others << " of theirs";
    }
}

// The last data byte of each kept call, in replay order; objects and messages are passed over.
std::vector<int> KeptArguments(const RoomBuffer& buffer) {
    std::vector<int> kept;
    for (const RoomBuffer::Packet& packet : buffer.Replay(Ann))
        if (const auto* call = std::get_if<RPCPacket>(&packet)) kept.push_back(call->Data.back());
    return kept;
}

TEST(RoomBuffer, ALeaversCallsOnViewsThatOutliveHimStayButMakeWayForTheLivingAndKeepToOneSendersBound) {
    RoomBuffer buffer(BufferLimits{.RoomEntries = 9, .SenderEntries = 4});
    buffer.Add(Message(Ann, true));
    buffer.Add(Kite(Ann, 10));
    ASSERT_TRUE(buffer.Add(Method(10, 1, 1), Eve));
    ASSERT_TRUE(buffer.Add(Method(10, 2, 2), Eve));
    buffer.Leave(Eve);
    EXPECT_EQ(KeptArguments(buffer), (std::vector{1, 2})) << "a joiner still sees what she did";
    // Her next selves, each with a new ID, leave calls too: together they keep no more than one sender.
    for (std::uint8_t rejoin = 0; rejoin < 3; ++rejoin) {
        const std::uint64_t self = 100 + rejoin;
        // Each call has a method of its own, so none can go as a repeat of another. With 12 the
        // departed would have five calls, one over a single sender's four, and the oldest, 1,
        // goes.
        ASSERT_TRUE(buffer.Add(Method(10, 3 + rejoin, 10 + rejoin), self));
        buffer.Leave(self);
    }
    EXPECT_EQ(KeptArguments(buffer), (std::vector{2, 10, 11, 12}));
    // The living take their room from the departed, oldest first.
    for (std::uint8_t i = 0; i < 4; ++i) ASSERT_TRUE(buffer.Add(Method(10, 20 + i, 20 + i), Bob));
    // The map message, the kite and seven calls make nine, the room's bound. Bob's last call has
    // cost 2, and Ann's two cost 10 and 11.
    for (std::uint8_t i = 0; i < 2; ++i) ASSERT_TRUE(buffer.Add(Method(10, 30 + i, 30 + i), Ann));
    EXPECT_EQ(KeptArguments(buffer), (std::vector{12, 20, 21, 22, 23, 30, 31}));
    // This takes the place of 12, the last call of the departed.
    EXPECT_TRUE(buffer.Add(Method(10, 40, 40), Cy));
    EXPECT_FALSE(buffer.Add(Method(10, 41, 41), Cy)) << "with nothing of the departed left, the bound holds";
}

TEST(RoomBuffer, TheMastersCallsOnTheRoomsViewsStayHisWhenHeLeaves) {
    RoomBuffer buffer(BufferLimits{.SenderEntries = 4});
    buffer.Add(Message(Ann, true));
    buffer.Add(RegisterSyncViewPacket{Ann, "Clock", 5, 55, true});
    ASSERT_TRUE(buffer.Add(Method(5, 1, 1), Ann)) << "the round has begun";
    ASSERT_TRUE(buffer.Add(Method(5, 2, 2), Bob)) << "a vote";
    // The clock passes to Bob before Ann leaves, and Leave then has no object of hers to return.
    buffer.GiveSceneViewsTo(Bob, Ann);
    EXPECT_THAT(buffer.Leave(Ann), testing::IsEmpty()) << "the clock is the room's";
    for (std::uint8_t rejoin = 0; rejoin < 6; ++rejoin) {
        ASSERT_TRUE(buffer.Add(Method(5, 10 + rejoin, 10 + rejoin), 100 + rejoin));
        buffer.Leave(100 + rejoin);
    }
    // Of the six rejoiners' calls the last four stay. Ann's call is older than these, so it would
    // have gone first had it counted among the departed.
    EXPECT_EQ(KeptArguments(buffer), (std::vector{1, 2, 12, 13, 14, 15})) << "the departed made way among themselves";
}

TEST(RoomBuffer, AtItsBoundsTheRoomLetsGoOfCallsThatLaterOnesHaveMadeMoot) {
    RoomBuffer buffer(BufferLimits{.RoomEntries = 13, .SenderEntries = 8, .LongRun = 2});
    buffer.Add(Message(Ann, true));
    // Bob scores three times, more than a stream's length, which a joiner must see each of; Ann fires on and off for
    // long.
    for (std::uint8_t kill = 0; kill < 3; ++kill) ASSERT_TRUE(buffer.Add(Method(20, 4, 1), Bob));
    // The shots switch between 100 and 101, and the last is 101. The map message leaves Ann space
    // for seven, so from the eighth on each new shot pushes out an earlier one.
    for (int shot = 0; shot < 40; ++shot)
        ASSERT_TRUE(buffer.Add(Method(10, 2, static_cast<std::uint8_t>(100 + shot % 2)), Ann))
            << "her own past states make way for her bound";
    ASSERT_TRUE(buffer.Add(Method(10, 7, 70), Ann)) << "a new state of hers";
    // Eve joins late: her first states and her character fit, for Ann's past shots are moot.
    ASSERT_TRUE(buffer.Add(Method(30, 5, 50), Eve));
    ASSERT_TRUE(buffer.Add(Kite(Eve, 30)));
    ASSERT_TRUE(buffer.Add(Method(30, 6, 60), Eve));
    // Cy floods: the others' streams make way down to a few, and then the bound holds.
    int kept = 0;
    // Each call goes to a view of its own, so none of Cy's sets again what another did.
    for (std::uint8_t i = 0; i < 20; ++i) kept += buffer.Add(Method(40 + i, 1, 9), Cy);
    EXPECT_EQ(kept, 1);
    // The room ends exactly full: the map message, Bob's three, Ann's four shots and 70, Eve's
    // kite and two calls, and one of Cy's make 13.
    EXPECT_LE(buffer.Entries(), 13);

    std::vector<int> arguments = KeptArguments(buffer);
    EXPECT_EQ(std::ranges::count(arguments, 1), 3) << "Bob's scores stay";
    for (const int state : {70, 50, 60}) EXPECT_EQ(std::ranges::count(arguments, state), 1) << state;
    std::erase_if(arguments, [](int argument) { return argument < 100; });
    EXPECT_EQ(arguments.size(), 4) << "two of each of her states";
    EXPECT_EQ(arguments.back(), 101) << "Ann's last shot stays";
}

/// A call of that method with those values.
RPCPacket Call(std::uint32_t view, std::uint8_t method, std::vector<std::uint8_t> values) {
    RPCPacket call{Ann, view};
    call.Data = {method, 0, 0, 0, 1, 0, 0, 0};
    call.Data.insert(call.Data.end(), values.begin(), values.end());
    return call;
}

TEST(RoomBuffer, AtItsBoundsNoCallMakesWayThatALaterOneDoesNotSetAgain) {
    // The room's bound, and then Bob's own.
    for (const BufferLimits limits :
         {BufferLimits{.RoomEntries = 42, .LongRun = 2}, BufferLimits{.SenderEntries = 30}}) {
        // 58 packets are added. The map message, 12 tiles, 13 counts and 12 kills make 38, so a
        // room of 42 has space for four presses. Under Bob's own bound of 30, his 25 counts and
        // kills leave five.
        RoomBuffer buffer(limits);
        buffer.Add(Message(Ann, true));
        // Bob presses his trigger on and off; the others' play leaves calls that each count.
        const auto shoot = [&](int shots) {
            // ASSERT_TRUE returns from the lambda only, so the test goes on after a failure here.
            for (int shot = 0; shot < shots; ++shot)
                ASSERT_TRUE(buffer.Add(Call(60, 2, {static_cast<std::uint8_t>(shot % 2)}), Bob));
        };
        shoot(14);
        for (std::uint8_t i = 0; i < 12; ++i) {
            ASSERT_TRUE(buffer.Add(Call(50, 8, {i}), Ann)) << "a tile falls";
            ASSERT_TRUE(buffer.Add(Call(61, 5, {0, static_cast<std::uint8_t>(30 - i), 1}), Bob))
                << "a shot's ammunition";
            ASSERT_TRUE(buffer.Add(Call(62, 4, {1}), Bob)) << "a kill, of Cy's";
            if (i == 0) {
                ASSERT_TRUE(buffer.Add(Call(61, 5, {1, 90, 2}), Bob)) << "another slot's reserve";
            }
        }
        shoot(6);

        std::map<std::uint32_t, std::vector<core::Bytes>> kept;
        // The first eight bytes are the head, so only the values are compared.
        for (const RoomBuffer::Packet& packet : buffer.Replay(Ann))
            if (const auto* call = std::get_if<RPCPacket>(&packet))
                kept[call->ViewID].emplace_back(call->Data.begin() + 8, call->Data.end());
        EXPECT_EQ(kept[50].size(), 12) << "every tile that fell";
        EXPECT_EQ(kept[61].size(), 13) << "every slot's and field's latest count";
        // Twelve equal calls all stay, while the presses, which switch between two values, may go:
        // being the same as a later call is not enough to make way.
        EXPECT_EQ(kept[62].size(), 12) << "every kill";
        ASSERT_FALSE(kept[60].empty());
        EXPECT_EQ(kept[60].back(), core::Bytes{1}) << "the trigger as Bob left it";
        EXPECT_LT(kept[60].size(), 20) << "his past presses made way";
    }
}

} // namespace
