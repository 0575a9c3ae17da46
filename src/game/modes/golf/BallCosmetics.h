#pragma once

#include "game/Game.h"
#include "game/framework/Callbacks.h"
#include "game/framework/catalogues/AppearanceDB.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class ModelRenderer;
class RigidBody;
} // namespace engine

namespace game {

/// On which copies of a ball a cosmetic goes to the default layer.
enum class SetLayerType { All, Mine, NotMine };

/// One cosmetic of a golf ball. The owner announces its saved choice once, and every client builds it.
class BallCosmetic : public Component {
public:
    static void Describe(TypeInfo<BallCosmetic>& type);

    Ref<VelmoraSyncView> RView;
    Ref<Transform> Parrent;
    bool SetLayerToDefault = true;
    SetLayerType SetType = SetLayerType::All;
    /// The name last received.
    std::string Resource;
    /// What was built from it; empty for "None" and for unknown names.
    Ref<SceneObject> Built;

protected:
    /// Takes the place of what was built before.
    void Build(AppearanceType slot, const std::string& name);
};

/// The ball itself: the first item of the Golf loadout.
class Sync_Ball : public BallCosmetic {
public:
    static void Describe(TypeInfo<Sync_Ball>& type);

    std::vector<Ref<ModelRenderer>> Rendering;
    /// A name has arrived, whether or not it built anything.
    bool Ready = false;
    VoidMethod OnModelSynced;

private:
    void OnCreate() override;
    void SyncBall(const std::string& name);
};

/// The hat on a ball, which faces the way the ball goes.
class Sync_Hat : public BallCosmetic {
public:
    static void Describe(TypeInfo<Sync_Hat>& type);

    /// Its forward axis is the hat's direction at rest.
    Ref<Transform> StaticParrent;
    Ref<RigidBody> Rigid;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void SendVelocity();
    void SyncHat(const std::string& name) { Build(AppearanceType::Hat, name); }
    void SyncHatVelocity(Vec3 velocity);

    Vec3 RotatableDir, NextRotatableDir, syncedHastVelocity;
};

/// The trail behind a ball.
class Sync_Trail : public BallCosmetic {
public:
    static void Describe(TypeInfo<Sync_Trail>& type);

    /// Scales the trail's size and width.
    float WidthScale = 0.2f;

private:
    void OnStart() override;
    void SyncTrail(const std::string& name);
};

} // namespace game
