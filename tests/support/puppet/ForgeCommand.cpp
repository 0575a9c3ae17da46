// Calls as a changed client makes them: any method, with any values, in anyone's name.
#include "network/Network.h"
#include "network/Serializers.h"
#include "network/internal/State.h"
#include "network/internal/ViewRegistry.h"
#include "support/puppet/Command.h"

using namespace puppet;
using namespace network;

namespace {

/// One value of `with`: `{"int": 1}`, `{"ulong": 5}`, `{"string": "x"}`, `{"bool": true}`, `{"byte": 2}` or
/// `{"strings": ["a", "b"]}` or `{"ulongs": [1, 2]}`.
std::any ValueOf(const Json& typed) {
    const auto& [kind, value] = typed.Members().at(0);
    if (kind == "int") return FromJson<int>(value);
    if (kind == "ulong") return FromJson<std::uint64_t>(value);
    if (kind == "string") return FromJson<std::string>(value);
    if (kind == "bool") return FromJson<bool>(value);
    if (kind == "byte") return FromJson<std::uint8_t>(value);
    if (kind == "strings") return FromJson<std::vector<std::string>>(value);
    if (kind == "ulongs") return FromJson<std::vector<std::uint64_t>>(value);
    throw std::runtime_error("no value of the kind " + kind);
}

} // namespace

/// Sends `count` calls of `method` on the view of the first selected component, `perFrame` a frame, with the values
/// of `with`, to `to` (a target's name, `Others` by default, or a player's ID), naming `as` their sender, as the
/// client writes it (its own ID by default). `class` names the class that the call names, the component's by default;
/// `"data": "none"` sends calls without their data.
PUPPET_COMMAND(forge) {
    const std::vector<Ref<Component>> found = Select(command);
    if (found.empty()) throw std::runtime_error("nothing to call");
    const Ref<Component> component = found.front();
    const Ref<VelmoraSyncView> view = component->Get<VelmoraSyncView>();
    if (!view || !view->isReady()) throw std::runtime_error("the component has no registered view");

    const auto className = command.Get<std::string>("class", std::string(component->Type().Name));
    const auto method = command.Get<std::string>("method");
    int methodID = 0, classID = 0;
    if (!VelmoraNetwork::SyncViewDatabase().TryFindMethodInfo(method, className, methodID, classID))
        throw std::runtime_error("the table lacks " + className + "." + method);
    Arguments values;
    if (const Json* with = command.Arguments.Find("with"))
        for (const Json& typed : with->Items()) values.push_back(ValueOf(typed));
    NetDataWriter data;
    if (command.Get<std::string>("data") != "none") {
        data.Put(methodID);
        data.Put(classID);
        Serializers::WriteValues(data, values, method);
    }

    RPCPacket packet{command.Get("as", VelmoraNetwork::PlayerID()),
                     view->ViewID(),
                     view->IsScene(),
                     RpcTarget::Others,
                     {},
                     data.CopyData()};
    if (const Json* to = command.Arguments.Find("to"); to && to->IsNumber()) {
        packet.RpcTarget = RpcTarget::PlayerIDs;
        packet.TargetPlayerIDs = {FromJson<std::uint64_t>(*to)};
    } else {
        packet.RpcTarget = command.Get("to", RpcTarget::Others);
    }
    const int count = command.Get("count", 1);
    const int perFrame = command.Get("perFrame", 500);
    for (int sent = 0; sent < count && VelmoraNetwork::InRoom();) {
        for (int batch = 0; batch < perFrame && sent < count; ++batch, ++sent)
            network::State::Get().GameServer.SendData(packet);
        co_await NextFrame();
    }
    command.Result = count;
}

/// Sends `count` objects of `prefab` (`DefusedBomb` by default), each carrying `size` bytes, `perFrame` a frame, that
/// name `as` their creator while their views are this client's own.
PUPPET_COMMAND(charge) {
    const auto prefab = command.Get<std::string>("prefab", "DefusedBomb");
    const std::uint64_t me = VelmoraNetwork::PlayerID();
    const auto as = command.Get("as", me);
    const Bytes data(command.Get("size", 4096), 0);
    const int count = command.Get("count", 1);
    const int perFrame = command.Get("perFrame", 10);
    for (int sent = 0; sent < count && VelmoraNetwork::InRoom();) {
        for (int batch = 0; batch < perFrame && sent < count; ++batch, ++sent) {
            const std::uint32_t id = network::ViewRegistry::Get().AllocateViewID();
            if (id == 0) throw std::runtime_error("out of view IDs");
            NetDataWriter record;
            InstantiateContainer{prefab, prefab, {}, {}, {std::any(data)}}.Serialize(record);
            network::State::Get().GameServer.SendData(InstantiatePacket{
                as, VelmoraNetworkBackground::SceneID(), {{prefab, id, me, false}}, record.CopyData()});
        }
        co_await NextFrame();
    }
    command.Result = count;
}
