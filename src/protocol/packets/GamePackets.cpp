#include "protocol/packets/GamePackets.h"

#include "core/Text.h"

#include <fmt/core.h>

namespace protocol {
namespace {

std::string IDLines(const std::vector<std::uint64_t>& ids) {
    std::string text;
    for (std::uint64_t id : ids) text += std::to_string(id) + '\n';
    return text;
}

} // namespace

std::string RPCPacket::ToString() const {
    return fmt::format(
        "RPCPacket\nPlayerID={}\nIsScene={}\nRpcTarget={}\nHasPlayerIDs={}\nTargetPlayerIDs=\n{}Data Base64=\n{}",
        PlayerID, core::BoolText(IsScene), protocol::ToString(RpcTarget), core::BoolText(HasPlayerIDs()),
        IDLines(TargetPlayerIDs), core::ToBase64(Data));
}

std::string InstantiatePacket::ToString() const {
    return fmt::format(
        "InstantiatePacket\nPlayerID={}\nSceneID={}\nContainers={}\n{}InstantiateContainerData base64=\n{}", PlayerID,
        SceneID, Containers.size(), ToLines(Containers), core::ToBase64(InstantiateContainerData));
}

std::string RegisterSyncViewPacket::ToString() const {
    return fmt::format("RegisterSyncViewPacket PlayerID={} Name={} ViewID={} UniqueID={} IsScene={}", PlayerID, Name,
                       ViewID, UniqueID, core::BoolText(IsScene));
}

std::string DestroyPacket::ToString() const {
    return fmt::format("DestroyPacket ViewID={} IsScene={}", ViewID, core::BoolText(IsScene));
}

std::string DestroyAllPacket::ToString() const {
    return fmt::format("DestroyAllPacket IncludeScene={}", core::BoolText(IncludeScene));
}

std::string RemoveRPCsPacket::ToString() const {
    return fmt::format("RemoveRPCsPacket Type={} ViewID={} PlayerData={}", protocol::ToString(Type), ViewID,
                       PlayerData.ToString());
}

std::string ClearPlayerPacket::ToString() const {
    return fmt::format("ClearPlayerPacket PlayerID={}", PlayerID);
}

std::string CustomDataPacket::ToString() const {
    return fmt::format("CustomDataPacket\nKey={}\nPlayerID={}\nAddToBuffer={}\nIsReliable={}\nIsMainInBuffer={}"
                       "\nTarget={}\nHasPlayerIDs={}\nTargetPlayerIDs=\n{}Data Base64={}",
                       Key, PlayerID, core::BoolText(AddToBuffer), core::BoolText(IsReliable),
                       core::BoolText(IsMainInBuffer), protocol::ToString(Target), core::BoolText(HasPlayerIDs()),
                       IDLines(TargetPlayerIDs), core::ToBase64(Data));
}

std::string ClearCustomDataPacket::ToString() const {
    return fmt::format("ClearCustomDataPacket Key={}", Key);
}

std::string SceneIDPacket::ToString() const {
    return fmt::format("SceneIDPacket SceneID={}", SceneID);
}

std::string RequestSceneIDPacket::ToString() const {
    return "RequestSceneIDPacket";
}

std::string ClearOldSceneBufferPacket::ToString() const {
    return fmt::format("ClearOldSceneBufferPacket SceneID={}", SceneID);
}

std::string CloseConnectionPacket::ToString() const {
    return fmt::format("CloseConnectionPacket PlayerData={}", PlayerData.ToString());
}

std::string ClearPlayerBufferPacket::ToString() const {
    return fmt::format("ClearPlayerBufferPacket PlayerID={}", PlayerID);
}

std::string ClearSyncViewBufferPacket::ToString() const {
    return fmt::format("ClearSyncViewBufferPacket PlayerID={} ViewID={}", PlayerID, ViewID);
}

} // namespace protocol
