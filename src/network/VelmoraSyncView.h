#pragma once

#include "engine/scene/Component.h"
#include "network/Arguments.h"
#include "protocol/Enums.h"
#include "protocol/Records.h"

namespace network {

using namespace engine;
using namespace protocol;

/// Names the component that a remote call reaches on the view's object: `*this`, or `typeid(Door)`.
struct RpcClass {
    RpcClass(const Component& component) : Type(&component.Type()) {}
    RpcClass(const std::type_info& type);

    const TypeTable* Type;
};

/// Who receives a remote call: an `RpcTarget`, one player's ID, or a list of IDs.
struct RpcRecipients {
    RpcRecipients(RpcTarget target) : Target(target) {}
    RpcRecipients(std::uint64_t playerID) : PlayerIDs(1, playerID) {}
    RpcRecipients(std::vector<std::uint64_t> playerIDs) : PlayerIDs(std::move(playerIDs)) {}

    RpcTarget Target = RpcTarget::PlayerIDs;
    std::vector<std::uint64_t> PlayerIDs;
};

/// A remote call as its caller made it.
struct RPCContainer {
    std::string MethodName;
    const TypeTable* ClassType;
    RpcRecipients To;
    Arguments Parameters;
};

/// Gives an object a room-wide identity and an owner, and is the address of its remote calls.
///
/// A view in a prefab is registered by `VelmoraNetwork::Instantiate`. A view placed in a scene needs a
/// `UniqueSceneViewID`; the master owns and registers it. Asking an unregistered view who it is tries to register it.
class VelmoraSyncView final : public Component {
public:
    static void Describe(TypeInfo<VelmoraSyncView>& type);

    /// Calls a `Remote` method of a component on this object: `view->RPC("SyncOpen", *this, RpcTarget::All, true)`.
    /// Where the local player is among the recipients, it runs at once. The arguments are copied, and their types must
    /// equal the parameters' exactly: any other call is logged as an error and dropped, even when nobody would get it.
    /// A call on an unregistered view is held until the view is registered.
    template <class... Values>
    void RPC(std::string_view methodName, RpcClass type, RpcRecipients to, const Values&... values) {
        Call({std::string(methodName), type.Type, std::move(to), MakeArguments(values...)});
    }
    /// The same with the arguments already in a list.
    void Call(RPCContainer call);

    /// 0 while unregistered.
    std::uint32_t ViewID();
    /// The owner's ID.
    std::uint64_t PlayerID();
    /// In a room, and owned by the local player.
    bool IsMine();
    /// Registered, and owned by the room: placed in the scene, or instantiated with the scene flag.
    bool IsScene();
    /// Owned by the master.
    bool isMasterClient();
    /// The owner's record; named "PlayerNotFound" when the owner is not in the room.
    PlayerDataPacket Owner();
    /// The object's name when it was registered, without "(Clone)".
    std::string Name() const;
    std::string ToString();

    /// Registered.
    bool isReady() const { return ready; }
    /// The first view of an instantiated object.
    bool IsRoot() const { return root; }
    bool IsInstantiated() const { return instantiated; }

    /// The registered view with that ID; empty, with a warning, when there is none.
    static Ref<VelmoraSyncView> Find(std::uint32_t viewID);

    /// Non-zero, and distinct within its scene, on a placed view; 0 in a prefab that is instantiated.
    std::uint64_t UniqueSceneViewID = 0;
    /// Whether leaving the room destroys the object.
    bool DestroyOnDisconnected = true;
    /// What was passed to `VelmoraNetwork::Instantiate`; read with `std::any_cast`.
    Arguments InstantiatedData;

private:
    friend class ViewRegistry;

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void RegisterSyncView();
    void EnsureRegistered();
    void StartReSending();
    Routine ReSendWhenReady();
    void ReSendBeforeSavedRPCs();

    std::uint32_t viewID = 0;
    std::uint64_t playerID = 0;
    bool ready = false;
    bool root = false;
    bool instantiated = false;
    std::string cachedName;
    std::vector<RPCContainer> heldCalls;
    RoutineHandle reSending;
};

} // namespace network
