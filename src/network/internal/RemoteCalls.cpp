#include "network/internal/RemoteCalls.h"

#include "core/Recycling.h"
#include "core/Text.h"
#include "engine/scene/TypeInfo.h"
#include "network/Serializers.h"
#include "network/internal/State.h"

#include <algorithm>
#include <unordered_map>

namespace network::RemoteCalls {
namespace {

/// A queued call with its packet, which still lacks the call data.
struct RPCSendContainer {
    RPCContainer Call;
    RPCPacket Packet;
};

Shared<std::vector<RPCSendContainer>>& MessangesReadyToSendInQueue() {
    static auto* queue = new Shared<std::vector<RPCSendContainer>>; // The network thread may outlive `main`.
    return *queue;
}

struct Route {
    bool RunsHere;
    bool IsSent;
};

Route RouteOf(VelmoraSyncView& view, const RpcRecipients& to) {
    const bool company = VelmoraNetwork::CountOfPlayersInRoom() > 1;
    const bool offline = VelmoraNetwork::OfflineMode();
    const auto toOne = [&](bool isMe) { return Route{isMe || offline, !isMe && company}; };
    switch (to.Target) {
    case RpcTarget::AllBuffered: return {true, true};
    case RpcTarget::All:
    case RpcTarget::AllUnreliable: return {true, company};
    case RpcTarget::AllViaServer:
    case RpcTarget::OthersBuffered: return {offline, true};
    case RpcTarget::Others:
    case RpcTarget::OthersUnreliable: return {offline, company};
    case RpcTarget::MasterClient: return toOne(VelmoraNetwork::IsMasterClient());
    case RpcTarget::Owner:
    case RpcTarget::OwnerUnreliable: return toOne(view.IsMine());
    default:
        const auto own = std::ranges::count(to.PlayerIDs, VelmoraNetwork::PlayerID());
        return {own > 0, company && own < std::ssize(to.PlayerIDs)};
    }
}

/// Where a call came from: this program, or another player. A received call that cannot be placed, or that its caller
/// may not make, throws, so that the drop report tells of it in its sender's name.
struct Origin {
    static Origin Here() { return {{VelmoraNetwork::PlayerID()}, false}; }

    RemoteCaller Caller;
    bool Received;
};

template <class... Args>
void Fail(const Origin& origin, fmt::format_string<Args...> format, Args&&... args) {
    std::string line = fmt::format(format, std::forward<Args>(args)...);
    if (origin.Received) throw ProtocolError(line);
    Log::Error("{}", line);
}

std::string ArgumentTypes(const Arguments& arguments) {
    std::string types;
    for (const std::any& argument : arguments)
        types += (argument.has_value() ? TypeName(argument.type()) : "null object") + '\n';
    return types;
}

/// A peer's call data in a line of the log, which it must not fill.
std::string Excerpt(ByteView data) {
    constexpr std::size_t Most = 48;
    if (data.size() <= Most) return ToBase64(data);
    return fmt::format("{}... ({} bytes)", ToBase64(data.first(Most)), data.size());
}

const RemoteInfo* FindMethod(const TypeTable& type, std::string_view name, const Arguments& arguments,
                             const Origin& origin) {
    if (const RemoteInfo* method = type.FindRemote(name, arguments)) return method;
    Fail(origin, "[VelmoraSyncView] Method to invoke not found {} {} with required args \n{}", type.Name, name,
         ArgumentTypes(arguments));
    return nullptr;
}

/// The component that a call naming `type` reaches: the first of the view's own object that is one.
Component* Receiver(VelmoraSyncView& view, const TypeTable& type) {
    const auto& components = view.Object().Components();
    const auto found =
        std::ranges::find_if(components, [&](const auto& component) { return component->Type().IsA(type); });
    return found == components.end() ? nullptr : found->get();
}

/// Whether the method's rule lets its caller make a received call.
bool MayCall(VelmoraSyncView& view, const RemoteInfo& method, const Arguments& arguments, std::uint64_t caller) {
    using Callers = RemoteRule::Callers;
    if (method.Rule.From == Callers::Master && caller != VelmoraNetworkBackground::MasterClientPlayerID()) return false;
    if (method.Rule.From == Callers::Owner && caller != view.PlayerID()) return false;
    const int named = method.Rule.CallerArgument;
    return named < 0 || std::any_cast<std::uint64_t>(arguments[static_cast<std::size_t>(named)]) == caller;
}

void ExecuteNearScript(VelmoraSyncView& view, const TypeTable& type, std::string_view name, const Arguments& arguments,
                       const Origin& origin) {
    Component* found = Receiver(view, type);
    if (!found)
        return Fail(origin, "[VelmoraSyncView] Not found Type for {} {} {}", name, type.Name, view.Object().Name());

    Component& receiver = *found;
    const RemoteInfo* method = FindMethod(receiver.Type(), name, arguments, origin);
    if (!method) return;
    if (origin.Received && !MayCall(view, *method, arguments, origin.Caller.PlayerID))
        return Fail(origin, "[VelmoraSyncView] {} {} is not for player {} to call", type.Name, name,
                    origin.Caller.PlayerID);
    try {
        method->Call(receiver, arguments, origin.Caller);
    } catch (const std::exception& error) {
        std::string types;
        for (const std::any& argument : arguments) types += "\n Type " + TypeName(argument.type());
        Fail(origin, "ERROR IN INVOKE METHOD \n{0} \n{1} \n {2} items {1}\n BUT NEED \n{2} \nException in {1}: {3}",
             type.Name, name, types, error.what());
    }
}

std::string Context(const RPCContainer& call) {
    return fmt::format(" {} {}", call.MethodName, call.ClassType->Name);
}

void RPCAll(RPCSendContainer& item) {
    const RPCContainer& call = item.Call;
    int methodID = 0;
    int classTypeID = 0;
    if (!VelmoraNetwork::SyncViewDatabase().TryFindMethodInfo(call.MethodName, call.ClassType->Name, methodID,
                                                              classTypeID))
        return Log::Error("[VelmoraSyncView] Not Found id to writer {} {} which name is{}", methodID, classTypeID,
                          Context(call));

    NetDataWriter writer;
    writer.Put(methodID);
    writer.Put(classTypeID);
    Serializers::WriteValues(writer, call.Parameters, Context(call));
    item.Packet.Data = writer.CopyData();
    State::Get().GameServer.SendData(item.Packet, IsUnreliable(call.To.Target) ? DeliveryMethod::Sequenced
                                                                               : DeliveryMethod::ReliableOrdered);
}

/// Reads over the value that the slot held in an earlier call, which must not show through.
void ReadArgument(NetDataReader& reader, std::any& argument) {
    if (!reader.GetBool()) return argument.reset();
    const std::uint16_t id = reader.GetUShort();
    bool known = false;
    try {
        known = Serializers::ReadValue(id, reader, argument);
    } catch (const std::exception& error) {
        throw ProtocolError(fmt::format("[VelmoraSyncView] Error In Deserialization {}\n{}\n{}", id, error.what(),
                                        Excerpt(reader.UserData())));
    }
    if (!known)
        throw ProtocolError(fmt::format("[VelmoraSyncView] Error not found deserializer for Deserialization {}\n{}", id,
                                        Excerpt(reader.UserData())));
}

} // namespace

bool CheckSignature(VelmoraSyncView& view, const RPCContainer& call) {
    if (call.MethodName.empty()) {
        Log::Error("RPC executed methodName is null or empty!");
        return false;
    }
    // The method is looked for where it will run: a call may name a base class of the component that holds it.
    const Component* receiver = Receiver(view, *call.ClassType);
    return FindMethod(receiver ? receiver->Type() : *call.ClassType, call.MethodName, call.Parameters,
                      Origin::Here()) != nullptr;
}

void Make(VelmoraSyncView& view, RPCContainer call) {
    const Route route = RouteOf(view, call.To);
    if (route.RunsHere) ExecuteNearScript(view, *call.ClassType, call.MethodName, call.Parameters, Origin::Here());
    if (route.IsSent) {
        RPCPacket packet{view.PlayerID(), view.ViewID(), view.IsScene(), call.To.Target, call.To.PlayerIDs};
        MessangesReadyToSendInQueue().Lock()->push_back({std::move(call), std::move(packet)});
    } else if (VelmoraNetworkBackground::Inited()) {
        // A type that cannot travel should show while its author is still alone in the room.
        for (const std::any& argument : call.Parameters) Serializers::CheckSendable(argument, Context(call));
    }
}

void ReadRPCPacket(VelmoraSyncView& view, ByteView data, std::uint64_t caller) {
    const Origin origin{{caller}, true};
    NetDataReader reader(data);
    const int methodID = reader.GetInt();
    const int classTypeID = reader.GetInt();
    std::string_view methodName;
    std::string_view className;
    if (!VelmoraNetwork::SyncViewDatabase().TryFindMethodNames(methodName, className, methodID, classTypeID))
        return Fail(origin, "[VelmoraSyncView] Not found by ids {} {} . ", methodID, classTypeID);

    // Calls arrive all through play; each reads into the values of an earlier call of the same method, which are
    // mostly of the same types. A call that the receiving method makes in turn borrows a list of its own.
    thread_local std::unordered_map<std::uint64_t, core::Lender<Arguments>> argumentLists;
    const std::uint64_t method = static_cast<std::uint64_t>(static_cast<std::uint32_t>(classTypeID)) << 32 |
                                 static_cast<std::uint32_t>(methodID);
    const auto arguments = argumentLists[method].Borrow();
    arguments->resize(reader.GetByte());
    for (std::any& argument : *arguments) ReadArgument(reader, argument);
    // The table may list a class that this program does not link.
    const TypeTable* type = Types::Find(className);
    if (!type)
        return Fail(origin, "[VelmoraSyncView] Not found Type for {} {} {}", methodName, className,
                    view.Object().Name());
    ExecuteNearScript(view, *type, methodName, *arguments, origin);
}

void RunNetworkWork() {
    // The two lists trade places, so the one that the main thread fills next keeps its room.
    thread_local std::vector<RPCSendContainer> taken;
    taken.swap(*MessangesReadyToSendInQueue().Lock());
    for (RPCSendContainer& item : taken) {
        try {
            RPCAll(item);
        } catch (const std::exception& error) {
            Log::Error("Error in RPC Serialization {} {}\n{}", item.Call.ClassType->Name, item.Call.MethodName,
                       error.what());
        }
    }
    taken.clear();
}

void ClearQueue() {
    MessangesReadyToSendInQueue().Set({});
}

} // namespace network::RemoteCalls
