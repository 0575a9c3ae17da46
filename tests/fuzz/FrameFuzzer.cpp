// Frames, and every packet that one can hold.
#include "protocol/DataUtils.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/ConnectionPackets.h"
#include "protocol/packets/GamePackets.h"
#include "protocol/packets/PlayerPackets.h"
#include "protocol/packets/RoomPackets.h"

using namespace protocol;

namespace {

/// Whatever can be read must also be printable and writable.
template <class Packet>
void Read(core::ByteView bytes) {
    NetDataReader reader(bytes);
    const auto packet = Deserialize<Packet>(reader);
    // Packets without a ToString drop this step at compile time, so one template serves them all.
    if constexpr (requires { packet.ToString(); }) packet.ToString();
    NetDataWriter writer;
    Serialize(writer, packet);
}

void ReadFrame(core::ByteView bytes) {
    // The head is read into plain, and the body is then taken from plain, so a head that cannot be
    // read ends the attempt.
    NetDataReader reader(bytes), plain, body;
    ClientPacketType type;
    if (NetworkUtils::ReadEncryptedHead(reader, plain, core::Bytes{0x5A}, NetworkUtils::HeadNumber))
        NetworkUtils::ReadData(plain, NetworkUtils::HeadNumber, body, type);
}

void Unpack(core::ByteView bytes) {
    DataUtils::Decompress(bytes);
}

// The two plain functions come first: index 0 reads a frame, 1 decompresses, and 2 is the first
// packet type listed.
template <class... Packets>
constexpr std::array Readers{ReadFrame, Unpack, Read<Packets>...};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr auto readers =
        Readers<JoinLoadBalancerPacket, JoinGameServerPacket, PlayerJoinAcceptedPacket, DisconnectPacket,
                FriendIDChangedPacket, PlayerNameChangedPacket, RPCPacket, InstantiatePacket, RegisterSyncViewPacket,
                DestroyPacket, DestroyAllPacket, RemoveRPCsPacket, ClearPlayerPacket, CustomDataPacket,
                ClearCustomDataPacket, SceneIDPacket, ClearOldSceneBufferPacket, CloseConnectionPacket,
                OnMasterClientSwitchedPacket, OnPlayerConnectedPacket, OnPlayerDisconnectedPacket,
                FriendListInfoRequestPacket, FriendListInfoResponsePacket, CreateRoomRequestPacket, RoomNotFoundPacket,
                GameServerFoundPacket, UpdateRoomsPacket, RoomCreatedPacket, RoomFoundPacket, UpdateRoomInfoPacket,
                RoomData>;
    try {
        // The first byte picks the reader and the rest is its input. With 33 readers a first byte
        // of 35 gives 35 % 33 = 2, JoinLoadBalancerPacket. Empty input has no byte to choose by. A
        // ProtocolError is an accepted outcome, while another exception would end the run.
        if (size > 0) readers[data[0] % readers.size()]({data + 1, size - 1});
    } catch (const ProtocolError&) {
    }
    return 0;
}
