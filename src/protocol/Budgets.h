#pragma once

#include "core/Allowance.h"
#include "protocol/Enums.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

// What one connection may send of each kind, in one table beside the list of kinds. Every number is far above what
// honest play sends (a room of 24 that romps, a master who loads a map), and far below what would cost the server or
// the master more than a small share of its time.
namespace protocol {

/// The keys of custom data that the game handles. Any other key shares the row of `Other`, so that a peer gains
/// nothing by making keys up.
enum class CustomDataKey : std::uint8_t {
    VoiceChat = 0,
    LevelChange = 1,
    Other = 2,
};

/// The most that one connection may send of one kind. A kind that no peer may send has the empty budget.
struct Budget {
    /// Messages a second, kept up, and how many may come at once beyond that.
    double PerSecond = 0;
    double Burst = 0;
    /// The body of one message, and the bytes a second.
    std::size_t MostBytes = 0;
    double BytesPerSecond = 0;
    /// Items in any one list that the message holds.
    std::size_t MostItems = 0;
    /// The message only asks for an answer, which nobody hears once its sender has gone.
    bool OnlyAsks = false;

    bool IsTaken() const { return PerSecond > 0; }
};

/// The rows. Nothing for a kind without one, which a test catches.
std::optional<Budget> BudgetOf(ClientPacketType type);
std::optional<Budget> BudgetOf(GamePacketType type);
std::optional<Budget> BudgetOf(CustomDataKey key);

/// Which row a key that arrives comes under.
CustomDataKey RowOfKey(std::string_view key);

/// The most friends that one look-up asks about; a client asks about the first so many of its list.
constexpr std::size_t MostFriendsAsked = 500;

/// A room's name and settings, written, are at most so many bytes; each room is in every listing.
constexpr std::size_t MostRoomBytes = 2048;

/// Spends one connection's budget of one kind: a bucket of messages and one of bytes, filled at the budget's rates.
class Allowance {
public:
    using Clock = core::Allowance::Clock;

    /// Whether a message of `bytes` fits the budget now; if it does, it is taken from it, and otherwise nothing is.
    bool Take(const Budget& budget, std::size_t bytes, Clock::time_point now = Clock::now());

private:
    core::Allowance messages;
    core::Allowance bytesLeft;
};

} // namespace protocol
