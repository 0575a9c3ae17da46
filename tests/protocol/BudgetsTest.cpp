#include "protocol/Budgets.h"

#include "protocol/packets/PlayerPackets.h"

#include <gmock/gmock.h>

namespace {

using namespace protocol;
using namespace std::chrono_literals;

/// Every value of the enumeration that has a name, as the compiler spells them: a kind added to the list is here too.
template <class Enum>
std::vector<Enum> EveryNamed() {
    std::vector<Enum> values;
    for (int i = -1; i < 31; ++i)
        if (!core::EnumName(static_cast<Enum>(i)).empty()) values.push_back(static_cast<Enum>(i));
    return values;
}

template <class Enum>
void ExpectARowForEach(std::size_t atLeast) {
    const std::vector<Enum> values = EveryNamed<Enum>();
    EXPECT_GE(values.size(), atLeast);
    for (const Enum value : values) EXPECT_TRUE(BudgetOf(value).has_value()) << core::EnumName(value) << " has no row";
}

TEST(Budgets, EveryKindAndEveryHandledKeyHasARow) {
    ExpectARowForEach<ClientPacketType>(31);
    ExpectARowForEach<GamePacketType>(14);
    ExpectARowForEach<CustomDataKey>(3);
    EXPECT_EQ(RowOfKey("VoiceChat"), CustomDataKey::VoiceChat);
    EXPECT_EQ(RowOfKey("Made up"), CustomDataKey::Other);
    EXPECT_EQ(RowOfKey("Other"), CustomDataKey::Other);

    // What only the server sends, a peer may not.
    for (const auto kind : {ClientPacketType::UpdateRoomsPacket, ClientPacketType::FriendListInfoResponsePacket,
                            ClientPacketType::PlayerJoinAcceptedPacket, ClientPacketType::OnPlayerConnectedPacket})
        EXPECT_FALSE(BudgetOf(kind)->IsTaken()) << core::EnumName(kind);
    // The client asks about no more friends than one look-up answers.
    EXPECT_EQ(BudgetOf(ClientPacketType::FriendListInfoRequestPacket)->MostItems, MostFriendsAsked);
    EXPECT_EQ(BudgetOf(ClientPacketType::CreateRoomRequestPacket)->MostBytes, MostRoomBytes);
}

TEST(Budgets, AnAllowanceGivesItsBurstAndThenItsRateAndNeverTooBigAMessage) {
    const Budget budget{.PerSecond = 10, .Burst = 5, .MostBytes = 100, .BytesPerSecond = 200};
    const auto start = Allowance::Clock::now();
    struct Case {
        std::chrono::milliseconds At;
        std::size_t Bytes;
        bool Taken;
    };
    const Case cases[] = {
        {0ms, 101, false}, // too big, whatever is left
        {0ms, 10, true},     {0ms, 10, true},     {0ms, 10, true},
        {0ms, 10, true},     {0ms, 10, true},     {0ms, 10, false},    // the burst is spent
        {100ms, 10, true},                                             // a tenth of a second gives one more
        {100ms, 10, false},                                            //
        {1000ms, 100, true}, {1000ms, 100, true}, {1000ms, 10, false}, // bytes run out before messages do
        {1500ms, 100, true},
    };
    Allowance allowance;
    for (const Case& test : cases)
        EXPECT_EQ(allowance.Take(budget, test.Bytes, start + test.At), test.Taken)
            << test.Bytes << " bytes at " << test.At.count() << " ms";
    EXPECT_FALSE(Allowance().Take(Budget{}, 0, start)) << "a kind that no peer sends";
}

} // namespace
