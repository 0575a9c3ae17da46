/*
 * Gives an object its identity in the room on demand: asking for its ID, owner or scene status
 * first tries to register it, by its scene ID or from a record waiting in `ViewRegistry`. Remote
 * calls pass a signature check, then go to `RemoteCalls` if the view is registered and into a held
 * list if not. A routine or the next call empties that list once the view is ready.
 */
#include "network/VelmoraSyncView.h"

#include "core/Text.h"
#include "engine/scene/TypeInfo.h"
#include "network/VelmoraNetworkBackground.h"
#include "network/internal/RemoteCalls.h"
#include "network/internal/ViewRegistry.h"

namespace network {

REGISTER_COMPONENT(VelmoraSyncView, Component);

RpcClass::RpcClass(const std::type_info& type) : Type(&Types::Of(type)) {}

void VelmoraSyncView::Describe(TypeInfo<VelmoraSyncView>& type) {
    // The first two states are bound to fields and the last two to methods, so evaluating
    // `PlayerID` or `IsMine` can itself start a registration.
    type.Field("UniqueSceneViewID", &VelmoraSyncView::UniqueSceneViewID)
        .Field("DestroyOnDisconnected", &VelmoraSyncView::DestroyOnDisconnected)
        .State("isReady", &VelmoraSyncView::ready)
        .State("ViewID", &VelmoraSyncView::viewID)
        .State("PlayerID", &VelmoraSyncView::PlayerID)
        .State("IsMine", &VelmoraSyncView::IsMine);
}

void VelmoraSyncView::OnCreate() {
    EnsureRegistered();
}

void VelmoraSyncView::OnEnable() {
    // Calls made while the object was inactive were held without starting a routine, so enabling
    // it has to start one.
    if (!heldCalls.empty()) StartReSending();
}

void VelmoraSyncView::OnDestroy() {
    ViewRegistry::Get().Remove(*this);
}

std::uint32_t VelmoraSyncView::ViewID() {
    EnsureRegistered();
    return viewID;
}

std::uint64_t VelmoraSyncView::PlayerID() {
    EnsureRegistered();
    // A placed view belongs to whoever is master at the moment of asking; its own `playerID` is
    // not consulted.
    return UniqueSceneViewID != 0 ? VelmoraNetworkBackground::MasterClientPlayerID() : playerID;
}

bool VelmoraSyncView::IsMine() {
    return PlayerID() == VelmoraNetwork::PlayerID() && VelmoraNetwork::InRoom();
}

bool VelmoraSyncView::IsScene() {
    EnsureRegistered();
    return ready && !instantiated;
}

bool VelmoraSyncView::isMasterClient() {
    return PlayerID() == VelmoraNetworkBackground::MasterClientPlayerID();
}

PlayerDataPacket VelmoraSyncView::Owner() {
    PlayerDataPacket owner;
    if (VelmoraNetwork::TryFindPlayer(PlayerID(), owner)) return owner;
    return {0, "PlayerNotFound", "PlayerNotFound"};
}

std::string VelmoraSyncView::Name() const {
    constexpr std::string_view clone = "(Clone)";
    if (ready) return cachedName;
    const std::string& name = Object().Name();
    // "Door(Clone)" has 11 characters, 7 of them the suffix, so the first 4 remain: "Door".
    return Contains(name, clone) ? name.substr(0, name.size() - clone.size()) : name;
}

std::string VelmoraSyncView::ToString() {
    return fmt::format("VelmoraSyncView name={} ViewID={} isMine={} OwnerPlayerID={} isScene={}", Object().Name(),
                       ViewID(), core::BoolText(IsMine()), PlayerID(), core::BoolText(IsScene()));
}

Ref<VelmoraSyncView> VelmoraSyncView::Find(std::uint32_t viewID) {
    const Ref<VelmoraSyncView> view = ViewRegistry::Get().Lookup(viewID);
    if (!view) Log::Warning("[VelmoraSyncView] View is not Found {}", viewID);
    return view;
}

void VelmoraSyncView::EnsureRegistered() {
    if (!ready) RegisterSyncView();
}

void VelmoraSyncView::RegisterSyncView() {
    if (UniqueSceneViewID != 0) VelmoraNetworkBackground::RegsiterOneSceneSyncView(*this);
    Log::Info("[VelmoraSyncView] Started RegisterSyncView {}", Object().Name());
    ViewRegistry& registry = ViewRegistry::Get();
    if (ready)
        Log::Error("[VelmoraSyncView] Trying RegisterSyncView but it is already registered!");
    else if (!VelmoraNetwork::InRoom())
        Log::Error("[VelmoraSyncView] Trying RegisterSyncView not in Room!");
    else if (registry.WaitingInstantiateContainers.empty())
        Log::Warning("[VelmoraSyncView] Instantiated without network sync.");
    else
        registry.RegisterWithWaitingRecord(*this);
}

void VelmoraSyncView::Call(RPCContainer call) {
    if (!RemoteCalls::CheckSignature(*this, call)) return;
    if (!ready) {
        heldCalls.push_back(std::move(call));
        return StartReSending();
    }
    // Held calls go first to keep the order: with A and B held and the view just registered, a
    // call C made before the routine wakes still goes out as A, B, C.
    ReSendBeforeSavedRPCs();
    RemoteCalls::Make(*this, std::move(call));
}

void VelmoraSyncView::StartReSending() {
    if (!reSending.IsRunning() && Object().IsActive()) reSending = Start(ReSendWhenReady());
}

Routine VelmoraSyncView::ReSendWhenReady() {
    while (!ready) co_await EndOfFrame();
    ReSendBeforeSavedRPCs();
}

void VelmoraSyncView::ReSendBeforeSavedRPCs() {
    // The list is emptied before the first call is made. A call that runs here at once may make
    // another on this view, which re-enters this method and must not send the held ones twice.
    for (RPCContainer& call : std::exchange(heldCalls, {})) RemoteCalls::Make(*this, std::move(call));
}

} // namespace network
