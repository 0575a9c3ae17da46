#pragma once

#include "protocol/Enums.h"
#include "protocol/Wire.h"

/// Frames: a head, a packet type, a compressed flag and a body with its length.
namespace protocol::NetworkUtils {

constexpr std::uint32_t HeadNumber = 0xAAAAAAAB;
constexpr std::uint16_t ProtocolVersion = 1;
constexpr int EncryptionProtocol = 1;

/// The plain frame around `body`, which is compressed when that makes it shorter.
NetDataWriter WriteData(ClientPacketType type, core::ByteView body);

/// The plain frame of a record; for `RoomData`, which travels under several types.
template <class Packet>
requires(!std::is_convertible_v<Packet, core::ByteView>) NetDataWriter
    WriteData(ClientPacketType type, const Packet& packet) {
    NetDataWriter body;
    Serialize(body, packet);
    return WriteData(type, body.Data());
}

/// The plain frame of a game packet.
template <class Packet>
NetDataWriter WriteData(GamePacketType type, const Packet& packet) {
    NetDataWriter body;
    Serialize(body, type);
    Serialize(body, packet);
    return WriteData(ClientPacketType::GameDataPacket, body.Data());
}

/// The plain frame of a packet under its own type.
template <class Packet>
NetDataWriter WriteData(const Packet& packet) {
    return WriteData(Packet::PacketType, packet);
}

/// Reads one plain frame; logs and returns false for a wrong head or a short frame.
bool ReadData(NetDataReader& reader, std::uint32_t expectedHead, NetDataReader& body, ClientPacketType& type);

/// Gives the plain bytes of a datagram that may be scrambled with `key`; false when no frame comes out either way.
bool ReadEncryptedHead(NetDataReader& reader, NetDataReader& plain, core::ByteView key, std::uint32_t expectedHead);

} // namespace protocol::NetworkUtils
