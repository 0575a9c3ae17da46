#pragma once

#include "core/Bytes.h"

#include <set>
#include <variant>

namespace voice {

/// Names a member of the session; the transport chooses the numbers.
using PeerID = std::uint64_t;
using Rooms = std::set<std::string>;

constexpr std::size_t MaxPacketBytes = 1024;
/// The most that the encoder writes for one frame.
constexpr std::size_t MaxFrameBytes = 200;

/// To the host: the rooms that the sender listens to. Repeated until a `Welcome` bears its number.
struct Hello {
    std::uint32_t Number = 0;
    Rooms Listening;
};

struct Welcome {
    std::uint32_t Number = 0;
};

/// One encoded frame. The talker sends it to the host, who fills in `Talker` and relays it.
struct Speech {
    PeerID Talker = 0;
    std::string Room;
    /// Changes each time the talker begins anew.
    std::uint8_t Spurt = 0;
    std::uint16_t Sequence = 0;
    core::Bytes Encoded;
};

using Packet = std::variant<Hello, Welcome, Speech>;

/// A kind byte, then the fields, little-endian; texts and lists have a one-byte count. Throws when it would not fit.
core::Bytes Encode(const Packet& packet);

/// Nothing for bytes that are no packet.
std::optional<Packet> Decode(core::ByteView bytes);

} // namespace voice
