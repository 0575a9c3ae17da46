#pragma once

#include "game/inventory/MilitaryItem.h"
#include "game/weapons/WeaponInfo.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class AudioSource;
}

namespace game {

class InventoryBase;
class ModelController;
class ModelInfo;
class PersonController;
class WeaponUpDown;

/// Holds a character's weapon, switches it on every client, and relays the weapon's actions to the other copies.
class WeaponController : public Component {
public:
    static void Describe(TypeInfo<WeaponController>& type);

    /// The local player's.
    static inline Ref<WeaponController> instance;

    Ref<VelmoraSyncView> View() const { return RView; }

    /// Null, or -1, when the catalogue lacks the name.
    const WeaponInfo* FindWeapon(std::string_view name) const;
    int FindWeaponID(std::string_view name) const;
    /// The index in the slot list, or -1.
    std::int16_t FindWeaponIDinHas(std::string_view name) const;

    // The owner's choices. An index counts in the slot list, which skips empty slots.

    void ChangeWeaponDirection(float dir);
    void ChangeWeaponTo(int WeaponID);
    /// Refused while reloading or switching.
    void StartChangeWeaponLocal(LastWeapon weapon, int id);
    void UpdateWeaponLastFrame();

    // Each reaches the held weapon on every client.

    void ThrowToAllFire(bool fire);
    void ThrowToAllReloading();
    void ThrowToAllShowcase();
    void ThrowToAllFirstPersonAnimationTrigger(std::string_view TriggerName);
    /// Only names that the weapon lists as relayed are run.
    void ThrowToAllCoroutine(std::string_view Name, int v);
    void ThrowToAllMethodToInvoke(std::string_view Name, float time);

    /// Gives a remote copy the owner's walk.
    void SyncWalkXY(float x, float y);

    Ref<VelmoraSyncView> RView;
    std::vector<WeaponInfo> WeaponCanBeLoaded;
    Ref<InventoryBase> Inventory;
    Ref<ModelController> Model;
    Ref<Transform> FirstWeaponAttach;
    Ref<game::WeaponUpDown> WeaponUpDown;
    /// Where every shot, stab and throw starts, and its direction.
    Ref<Transform> RayPosition;
    /// For the spectator.
    Ref<SceneObject> WeaponCamera;
    Ref<Transform> FirstPersonCamera;
    Ref<AudioSource> PickUpSource;
    /// Carries what a weapon keeps between switches.
    Ref<SceneObject> UniversalHandler;
    Ref<game::PersonController> PersonController;
    /// Reloading a gun also fills its reserve.
    bool UnlimitedAmmo = false;

    WeaponCurrent CurrentWeapon;
    Ref<Animator> CurrentThirdAnimator;
    Ref<game::ModelInfo> ModelInfo;
    /// A weapon is shown on the current model.
    bool HasLastWeapon = false;
    bool WeaponChangeInProgress = false;
    bool ReloadingNaw = false;
    /// The slot list, read from the inventory in every frame.
    std::vector<LastWeapon> WeaponLastFrame;
    int currentWeaponID = 0;
    std::string currentWeaponName;

    WeaponChanged BeforeNewWeaponSpawned;
    WeaponChanged OnWeaponChanged;
    WeaponChanged OnNewWeaponSpawned;

private:
    struct Choice {
        std::string Weapon;
        int Index = 0;
        std::string Skin;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnModelLoaded(Ref<SceneObject> model, Ref<Animator> animator, Gender gender);
    void ReadSelectionKeys();
    /// Empty until the held weapon has run its start hook.
    Ref<WeaponGunBase> StartedWeapon() const;

    void SyncChangeWeapon(const std::string& weapon, int id, const std::string& Skin);
    void SyncFire(bool fire);
    void SyncReload();
    void SyncShowcase();
    void SyncFirstPersonAnimationTrigger(const std::string& TriggerName);
    void SyncThrowToAllCoroutine(const std::string& Name, int v);
    void SyncMethodToInvoke(const std::string& Name, float time);
    void SyncMethodToInvokeWhole(const std::string& Name, int time);

    // The switch, in WeaponSwitch.cpp.
    Routine Switch(Choice choice);
    Routine Exchange(Choice choice);
    Routine FadePose(bool raise);
    void TakeInHand(const WeaponInfo& row);
    Routine AttachWhenKnown(TypeOfWeapon type, std::string skin);
    void FixWeaponPosition(TypeOfWeapon type, const std::string& skin);

    Choice lastChoice;
    /// The latest switch that arrived while another ran.
    std::optional<Choice> postponed;
};

} // namespace game
