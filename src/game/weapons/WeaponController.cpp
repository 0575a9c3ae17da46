/*
 * Keeps the weapon that a character holds the same for the players in the room. The owner's copy
 * reads the wheel and number keys, picks a slot of WeaponLastFrame, the carried weapons, and sends
 * SyncChangeWeapon, which starts Switch on the receiving copies. Firing, reloading and named
 * animations or methods go a similar way: a ThrowToAll function sends, and the matching Sync
 * function acts on the weapon once it is linked. ReloadingNaw and WeaponChangeInProgress hold back
 * new changes.
 */
#include "game/weapons/WeaponController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "game/character/ModelController.h"
#include "game/character/PersonController.h"
#include "game/framework/Virtual.h"
#include "game/inventory/InventoryBase.h"
#include "game/weapons/WeaponGunBase.h"
#include "game/weapons/WeaponMotion.h"

#include <cmath>

namespace game {
namespace {

constexpr int NumberKeys = 9;

// Works on any list of rows with a string member, given by key. The first match counts, and -1
// means none.
template <class Row>
int IndexOf(const std::vector<Row>& rows, std::string Row::*key, std::string_view name) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].*key == name) return static_cast<int>(i);
    return -1;
}

} // namespace

REGISTER_COMPONENT(WeaponController, Component);

void WeaponController::Describe(TypeInfo<WeaponController>& type) {
    type.Field("RView", &WeaponController::RView)
        .Field("WeaponCanBeLoaded", &WeaponController::WeaponCanBeLoaded)
        .Field("Inventory", &WeaponController::Inventory)
        .Field("Model", &WeaponController::Model)
        .Field("FirstWeaponAttach", &WeaponController::FirstWeaponAttach)
        .Field("WeaponUpDown", &WeaponController::WeaponUpDown)
        .Field("RayPosition", &WeaponController::RayPosition)
        .Field("WeaponCamera", &WeaponController::WeaponCamera)
        .Field("FirstPersonCamera", &WeaponController::FirstPersonCamera)
        .Field("PickUpSource", &WeaponController::PickUpSource)
        .Field("UniversalHandler", &WeaponController::UniversalHandler)
        .Field("PersonController", &WeaponController::PersonController)
        .Field("UnlimitedAmmo", &WeaponController::UnlimitedAmmo)
        .State("CurrentWeapon", &WeaponController::CurrentWeapon)
        .State("WeaponLastFrame", &WeaponController::WeaponLastFrame)
        .State("currentWeaponID", &WeaponController::currentWeaponID)
        .State("ReloadingNaw", &WeaponController::ReloadingNaw)
        .State("Held", [](WeaponController& self) { return self.WeaponChangeInProgress ? "" : self.currentWeaponName; })
        .Action("ChangeWeaponTo", &WeaponController::ChangeWeaponTo)
        .Action("ChangeWeaponDirection", &WeaponController::ChangeWeaponDirection)
        .Remote("SyncChangeWeapon", &WeaponController::SyncChangeWeapon)
        .Remote("SyncFire", &WeaponController::SyncFire)
        .Remote("SyncReload", &WeaponController::SyncReload)
        .Remote("SyncShowcase", &WeaponController::SyncShowcase)
        .Remote("SyncFirstPersonAnimationTrigger", &WeaponController::SyncFirstPersonAnimationTrigger)
        .Remote("SyncThrowToAllCoroutine", &WeaponController::SyncThrowToAllCoroutine)
        .Remote("SyncMethodToInvoke", &WeaponController::SyncMethodToInvoke)
        .Remote("SyncMethodToInvoke", &WeaponController::SyncMethodToInvokeWhole);
}

void WeaponController::OnCreate() {
    if (RView->IsMine()) instance = this;
    Model->OnModelLoaded.Add(this, &WeaponController::OnModelLoaded);
    Virtual::v->GlobalInGameEvents().WeaponControllers.emplace_back(this);
}

void WeaponController::OnStart() {
    if (RView->IsMine()) UpdateWeaponLastFrame();
}

void WeaponController::OnDestroy() {
    // Undoes the entry made in OnCreate, or the shared list would keep a reference to a destroyed
    // controller.
    if (Virtual::v) std::erase(Virtual::v->GlobalInGameEvents().WeaponControllers, Ref(*this));
}

// A new model needs its weapon hung on again, so the last choice is switched to once more, on this
// copy and without a message, unless a change is running already.
void WeaponController::OnModelLoaded(Ref<SceneObject> model, Ref<Animator> animator, Gender) {
    UpdateWeaponLastFrame();
    CurrentThirdAnimator = animator;
    ModelInfo = model->Get<game::ModelInfo>();
    HasLastWeapon = false;
    if (RView->IsMine() && Virtual::getGamemodeID() == static_cast<int>(GamemodeType::Sandbox)) {
        Inventory->Prepare();
        ChangeWeaponTo(0);
    }
    // The third-person object goes with the model that it hung on.
    if (CurrentWeapon.FirstObject && !WeaponChangeInProgress) Start(Switch(lastChoice));
}

void WeaponController::OnUpdate() {
    UpdateWeaponLastFrame();
    if (!RView->IsMine()) return;
    // Runs before the slot check because it also puts an out-of-range currentWeaponID back to 0,
    // even with the wheel at rest. If Knife and Rifle are carried and Rifle, in slot 1, goes, the
    // id becomes 0; slot 0 holds Knife and not the held Rifle, so the check below changes to it.
    ChangeWeaponDirection(Input::Axis("Mouse ScrollWheel"));
    const bool inList = currentWeaponID >= 0 && currentWeaponID < std::ssize(WeaponLastFrame);
    if (inList && WeaponLastFrame[currentWeaponID].Weapon != currentWeaponName) ChangeWeaponTo(0);
    ReadSelectionKeys();
}

void WeaponController::ReadSelectionKeys() {
    // Key 1 selects slot 0; ChangeWeaponTo ignores a slot past the end of the list.
    for (int i = 0; i < NumberKeys; ++i)
        if (Input::WasPressed(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i))) ChangeWeaponTo(i);
}

const WeaponInfo* WeaponController::FindWeapon(std::string_view name) const {
    const int index = FindWeaponID(name);
    return index < 0 ? nullptr : &WeaponCanBeLoaded[index];
}

int WeaponController::FindWeaponID(std::string_view name) const {
    return IndexOf(WeaponCanBeLoaded, &WeaponInfo::Name, name);
}

// Gives an index into the carried weapons, which is what ChangeWeaponTo takes; FindWeaponID gives
// one into WeaponCanBeLoaded, and the two must not be mixed.
std::int16_t WeaponController::FindWeaponIDinHas(std::string_view name) const {
    return static_cast<std::int16_t>(IndexOf(WeaponLastFrame, &LastWeapon::Weapon, name));
}

void WeaponController::UpdateWeaponLastFrame() {
    Inventory->WeaponHas(WeaponLastFrame);
}

void WeaponController::ChangeWeaponDirection(float dir) {
    const int count = static_cast<int>(WeaponLastFrame.size());
    if (count == 0) return Log::Error("WeaponController error too early to change ChangeWeaponDirection");
    if (currentWeaponID < 0 || currentWeaponID >= count) currentWeaponID = 0;
    // Stepping back adds count - 1 to keep the remainder from going negative: with 3 weapons, slot
    // 0 goes back to (0 + 2) % 3 = 2, and slot 2 goes on to 3 % 3 = 0.
    if (dir != 0 && count > 1) ChangeWeaponTo((currentWeaponID + (dir > 0 ? 1 : count - 1)) % count);
}

void WeaponController::ChangeWeaponTo(int WeaponID) {
    if (WeaponLastFrame.empty()) return Log::Error("WeaponController error too early to change ChangeWeaponTo");
    if (WeaponID >= 0 && WeaponID < std::ssize(WeaponLastFrame))
        StartChangeWeaponLocal(WeaponLastFrame[WeaponID], WeaponID);
}

void WeaponController::StartChangeWeaponLocal(LastWeapon weapon, int id) {
    if (ReloadingNaw || WeaponChangeInProgress) return;
    // Buffered, so that a player who joins later also learns the held weapon. Name and skin go
    // along with the slot, so a receiver need not find them in its own list.
    RView->RPC("SyncChangeWeapon", *this, RpcTarget::AllBuffered, weapon.Weapon, id, weapon.Skin);
}

void WeaponController::SyncChangeWeapon(const std::string& weapon, int id, const std::string& Skin) {
    // The state is tested again here because a receiver may still be busy when the owner no longer
    // is. Another player's copy then keeps the change in postponed, where a later one replaces it;
    // the owner's copy drops it.
    if (!ReloadingNaw && !WeaponChangeInProgress)
        Start(Switch({weapon, id, Skin}));
    else if (!RView->IsMine())
        postponed = {weapon, id, Skin};
}

void WeaponController::ThrowToAllFire(bool fire) {
    // Buffered unlike the relays below, since fire is a state that is switched on and off, while a
    // reload is a single event.
    RView->RPC("SyncFire", *this, RpcTarget::AllBuffered, fire);
}

void WeaponController::ThrowToAllReloading() {
    RView->RPC("SyncReload", *this, RpcTarget::All);
}

void WeaponController::ThrowToAllShowcase() {
    RView->RPC("SyncShowcase", *this, RpcTarget::All);
}

void WeaponController::ThrowToAllFirstPersonAnimationTrigger(std::string_view TriggerName) {
    RView->RPC("SyncFirstPersonAnimationTrigger", *this, RpcTarget::All, TriggerName);
}

void WeaponController::ThrowToAllCoroutine(std::string_view Name, int v) {
    RView->RPC("SyncThrowToAllCoroutine", *this, RpcTarget::All, Name, v);
}

void WeaponController::ThrowToAllMethodToInvoke(std::string_view Name, float time) {
    RView->RPC("SyncMethodToInvoke", *this, RpcTarget::All, Name, time);
}

// Null until a weapon is there and linked, so relayed messages that arrive earlier are dropped.
Ref<WeaponGunBase> WeaponController::StartedWeapon() const {
    const Ref<WeaponGunBase> weapon = CurrentWeapon.WeaponBase;
    return weapon && weapon->IsLinked() ? weapon : nullptr;
}

void WeaponController::SyncFire(bool fire) {
    if (const auto weapon = StartedWeapon()) weapon->Fire(fire);
}

void WeaponController::SyncReload() {
    if (const auto weapon = StartedWeapon()) weapon->Reload();
}

void WeaponController::SyncShowcase() {
    if (const auto weapon = StartedWeapon()) weapon->Showcase();
}

void WeaponController::SyncFirstPersonAnimationTrigger(const std::string& TriggerName) {
    // The name comes from the network, so the weapon must accept it as a relayed one before it is
    // used.
    if (const auto weapon = StartedWeapon(); weapon && weapon->IsRelayedTrigger(TriggerName))
        weapon->TriggerFirstPerson(TriggerName);
}

void WeaponController::SyncThrowToAllCoroutine(const std::string& Name, int v) {
    if (const auto weapon = StartedWeapon(); weapon && weapon->IsRelayedRoutine(Name)) weapon->CallAction(Name, v);
}

void WeaponController::SyncMethodToInvoke(const std::string& Name, float time) {
    // The finite test keeps NaN and infinity from becoming a delay.
    if (const auto weapon = StartedWeapon(); weapon && weapon->IsRelayedMethod(Name) && std::isfinite(time))
        weapon->InvokeAfter(Name, time);
}

// Shares the remote name of the float version, for a delay that arrives as a whole number.
void WeaponController::SyncMethodToInvokeWhole(const std::string& Name, int time) {
    SyncMethodToInvoke(Name, static_cast<float>(time));
}

void WeaponController::SyncWalkXY(float x, float y) {
    if (const auto weapon = StartedWeapon()) weapon->SyncWalkXY(x, y);
}

} // namespace game
