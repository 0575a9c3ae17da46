#include "server/internal/RoomBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace protocol;
using server::BufferLimits;
using server::RoomBuffer;

constexpr std::uint64_t Ann = 1, Bob = 2, Eve = 3;

RPCPacket CallOn(std::uint32_t view, std::size_t size = 0, std::uint8_t fill = 7) {
    RPCPacket call{Ann, view};
    call.Data.assign(size, fill);
    return call;
}

CustomDataPacket Message(std::uint64_t sender, bool isMain = false) {
    return {isMain ? "LevelChange" : "Note", sender, true, true, isMain};
}

TEST(RoomBuffer, KeepsNoMoreForLaterPlayersThanItsBoundsAndFreesWhatItForgets) {
    RoomBuffer buffer(BufferLimits{.RoomEntries = 6, .RoomBytes = 4000, .SenderEntries = 4, .SenderBytes = 1000});
    EXPECT_TRUE(buffer.Add(Message(Ann, true)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(buffer.Add(CallOn(1), Ann));
    EXPECT_FALSE(buffer.Add(CallOn(1), Ann)) << "past the sender's count";
    EXPECT_TRUE(buffer.Add(CallOn(1, 800), Bob));
    EXPECT_FALSE(buffer.Add(CallOn(1, 800, 8), Bob)) << "past the sender's bytes";
    EXPECT_TRUE(buffer.Add(Message(Bob)));
    EXPECT_FALSE(buffer.Add(Message(Eve))) << "past the room's count";
    EXPECT_TRUE(buffer.Add(Message(Ann, true))) << "the entry that names the map is never refused";
    EXPECT_TRUE(buffer.Add(InstantiatePacket{Eve, 0, {{"Kite", 7, Eve}}})) << "nor is an object";
    EXPECT_EQ(buffer.Entries(), 7);
    buffer.DestroyObjects([](const RoomBuffer::View& view) { return view.Owner == Eve; });
    EXPECT_EQ(buffer.Entries(), 6);

    buffer.RemoveCustomDataBy(Bob);
    buffer.RemoveCallsBy(Ann);
    EXPECT_EQ(buffer.Entries(), 2);
    EXPECT_TRUE(buffer.Add(Message(Eve)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(buffer.Add(CallOn(1), Ann)) << "what was forgotten no longer counts";
    buffer.ClearScene(0);
    EXPECT_EQ(buffer.Entries(), 0);
    EXPECT_EQ(buffer.Bytes(), 0);
}

RPCPacket Method(std::uint32_t view, std::uint8_t method, std::uint8_t argument) {
    RPCPacket call{Ann, view};
    call.Data = {method, 0, 0, 0, 1, 0, 0, 0, argument};
    return call;
}

TEST(RoomBuffer, PastItsBoundACallTakesThePlaceOfItsSendersOldestOfTheSameMethodOnTheSameView) {
    RoomBuffer buffer(BufferLimits{.SenderEntries = 3});
    buffer.Add(Message(Ann, true));
    ASSERT_TRUE(buffer.Add(Method(1, 1, 40), Bob));
    ASSERT_TRUE(buffer.Add(Method(1, 1, 10), Ann));
    ASSERT_TRUE(buffer.Add(Method(1, 2, 20), Ann));
    EXPECT_TRUE(buffer.Add(Method(1, 1, 11), Ann)) << "a newer state of the first method";
    EXPECT_FALSE(buffer.Add(Method(1, 3, 30), Ann)) << "a method it has kept nothing of";
    EXPECT_FALSE(buffer.Add(Method(2, 2, 21), Ann)) << "the same method on another view";

    std::vector<int> kept;
    for (const RoomBuffer::Packet& packet : buffer.Replay(Ann))
        if (const auto* call = std::get_if<RPCPacket>(&packet)) kept.push_back(call->Data.back());
    EXPECT_EQ(kept, (std::vector{40, 20, 11})) << "the call of another sender stays";
    EXPECT_EQ(buffer.Entries(), 4);
}

TEST(RoomBuffer, ABigEntryCountsByItsSize) {
    RoomBuffer buffer(BufferLimits{.RoomBytes = 3000});
    EXPECT_TRUE(buffer.Add(CallOn(1, 2000), Ann));
    EXPECT_FALSE(buffer.Add(CallOn(1, 2000), Bob));
    EXPECT_TRUE(buffer.Add(CallOn(1, 100), Bob));
    EXPECT_GT(buffer.Bytes(), 2100);
}

TEST(RoomBuffer, AnObjectCountsByItsSizeAndOnePastTheBoundIsRefusedWithItsViews) {
    RoomBuffer buffer(BufferLimits{.RoomBytes = 5000, .SenderEntries = 1, .SenderBytes = 3000});
    const auto object = [](std::uint64_t owner, std::uint32_t view, std::size_t size) {
        return InstantiatePacket{owner, 0, {{"Kite", view, owner}, {"Tail", view + 1, owner}}, core::Bytes(size, 1)};
    };
    EXPECT_TRUE(buffer.Add(object(Eve, 10, 2000)));
    EXPECT_TRUE(buffer.Add(object(Eve, 20, 100))) << "objects are not bounded in number";
    EXPECT_FALSE(buffer.Add(object(Eve, 30, 2000))) << "past the sender's bytes";
    EXPECT_EQ(buffer.FindView(30), nullptr);
    EXPECT_EQ(buffer.FindView(31), nullptr) << "a refused object has no views";
    EXPECT_TRUE(buffer.Add(object(Bob, 40, 2500)));
    EXPECT_FALSE(buffer.Add(object(Ann, 50, 1000))) << "past the room's bytes";
    EXPECT_FALSE(buffer.Add(CallOn(40, 1000), Ann)) << "and calls count with objects";
    ASSERT_NE(buffer.FindView(11), nullptr);

    buffer.DestroyObjects([](const RoomBuffer::View& view) { return view.Owner == Eve; });
    EXPECT_TRUE(buffer.Add(object(Ann, 50, 1000))) << "a destroyed object no longer counts";
    EXPECT_TRUE(buffer.Add(object(Eve, 30, 1000)));
    EXPECT_NE(buffer.FindView(31), nullptr);
}

TEST(RoomBuffer, TheOldestCallsMakeWayForAnObjectTheSendersFirst) {
    RoomBuffer buffer(BufferLimits{.RoomBytes = 4500, .SenderBytes = 3000});
    buffer.Add(Message(Ann, true));
    for (std::uint8_t i = 0; i < 4; ++i) ASSERT_TRUE(buffer.Add(CallOn(1, 500, i), Ann));
    for (std::uint8_t i = 0; i < 4; ++i) ASSERT_TRUE(buffer.Add(CallOn(1, 500, 10 + i), Bob));
    ASSERT_TRUE(buffer.Add(InstantiatePacket{Ann, 0, {{"Kite", 10, Ann}}, core::Bytes(1500, 1)}))
        << "past the sender's bytes and the room's";
    std::vector<int> kept;
    for (const RoomBuffer::Packet& packet : buffer.Replay(Ann))
        if (const auto* call = std::get_if<RPCPacket>(&packet)) kept.push_back(call->Data.back());
    EXPECT_EQ(kept, (std::vector{3, 10, 11, 12, 13})) << "Ann's oldest went for her bound, then the room's oldest";

    EXPECT_FALSE(buffer.Add(InstantiatePacket{Bob, 0, {{"Kite", 20, Bob}}, core::Bytes(3000, 1)}));
    EXPECT_EQ(buffer.Entries(), 7) << "an object that would not fit even so costs no call";
}

TEST(RoomBuffer, MakingAndDestroyingObjectsPushesOutNoMoreOfTheOthersCallsThanASmallAllowance) {
    RoomBuffer buffer(BufferLimits{.RoomBytes = 4500, .SenderBytes = 4500, .RoomWayBytes = 1200});
    buffer.Add(Message(Ann, true));
    for (std::uint8_t i = 0; i < 8; ++i) ASSERT_TRUE(buffer.Add(CallOn(1, 500, i), Ann));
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
        made += buffer.Add(kite(Eve, 10));
        buffer.DestroyObjects([](const RoomBuffer::View& view) { return view.Owner == Eve; });
        // Ann's play goes on, and fills what Eve's object left.
        buffer.Add(CallOn(2, 500, static_cast<std::uint8_t>(20 + round)), Ann);
    }
    EXPECT_GE(made, 1) << "a player's first object makes way";
    EXPECT_EQ(firstCalls(), 6) << "Eve's churn cost Ann's first calls no more than the allowance";

    EXPECT_TRUE(buffer.Add(kite(Bob, 30))) << "another player still spawns";
    buffer.SetSceneID(1);
    buffer.ClearScene(0);
    buffer.Add(Message(Ann, true));
    for (std::uint8_t i = 0; i < 8; ++i) ASSERT_TRUE(buffer.Add(CallOn(1, 500, i), Ann));
    EXPECT_TRUE(buffer.Add(kite(Eve, 10))) << "a new map gives a new allowance";
}

} // namespace
