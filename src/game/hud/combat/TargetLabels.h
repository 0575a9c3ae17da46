#pragma once

#include "game/framework/Callbacks.h"
#include "game/framework/TranslatedText.h"

namespace engine {
class Text;
}

// Labels for the player, bomb or body under the crosshair.
namespace game {

class DeadPlayer_Info;
class PhysicsCaster;
class PlayerHealth;

/// A label that is shown while it has something to say about what the centre ray hits.
class TargetLabel : public Component {
public:
    static void Describe(TypeInfo<TargetLabel>& type);

    void Disable() { All->SetActive(false); }

    Ref<PhysicsCaster> Caster;
    Ref<Text> Name;
    Ref<SceneObject> All;

protected:
    /// Fills the label; false hides it.
    virtual bool Fill(const SceneObject& target) = 0;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
};

/// A player's name and health, or a bomb's timer.
class ShowHitedPlayer : public TargetLabel {
public:
    static void Describe(TypeInfo<ShowHitedPlayer>& type);

    Ref<Text> Health;
    TranslatedText BombUnplant;

protected:
    bool Fill(const SceneObject& target) override;

private:
    void FillForPlayer(PlayerHealth& player);
};

/// Whose body it is, once that is known.
class ShowHitedDeadPlayer : public TargetLabel {
public:
    static void Describe(TypeInfo<ShowHitedDeadPlayer>& type);

    TranslatedText UnknownName;
    Color UnknownColor;
    Color NormalColor;
    bool NeedIndifiedBody = true;

protected:
    virtual void SetBodyInfo(const DeadPlayer_Info& body);

private:
    bool Fill(const SceneObject& target) override;
};

} // namespace game
