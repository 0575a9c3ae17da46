#pragma once

#include "game/framework/Callbacks.h"
#include "game/framework/TranslatedText.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The local player's figures. On other players' characters they switch themselves off.
namespace game {

class Controller;
class PlayerHealth;
class WeaponController;

/// The magazine and the reserve, while the held weapon has any.
class ShowAmmo : public Component {
public:
    static void Describe(TypeInfo<ShowAmmo>& type);

    Ref<Text> Ammo;
    Ref<Image> Fill;
    Ref<WeaponController> Weapon;
    Ref<SceneObject> All;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void NewWeapon(TypeOfWeapon type);
};

/// The health as a number, and a bar that follows it smoothly.
class ShowHealth : public Component {
public:
    static void Describe(TypeInfo<ShowHealth>& type);

    Ref<Text> HealthValue;
    Ref<Image> Fill;
    Ref<game::PlayerHealth> PlayerHealth;
    Ref<VelmoraSyncView> RView;

private:
    void OnCreate() override;
    void OnUpdate() override;

    float lastHealth = 0;
};

/// The speed, in tenths of a unit a second.
class ShowVelocity : public Component {
public:
    static void Describe(TypeInfo<ShowVelocity>& type);

    Ref<Text> ShowHere;
    TranslatedText VelocityText;
    Ref<Image> FillImage;
    float maxSpeed = 1000;
    Ref<game::Controller> Controller;

private:
    void OnUpdate() override;
};

} // namespace game
