#pragma once

#include "game/Game.h"
#include "game/framework/Callbacks.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class ModelRenderer;
}

namespace game {

/// One model that a character can wear.
struct ModelOfPlayer {
    static void Describe(TypeInfo<ModelOfPlayer>& type);

    std::string Name;
    /// What the profile stores and the network carries.
    std::string SaveName;
    std::string ResourceName;
    std::string RagdollResource;
    game::Gender Gender = game::Gender::Man;
    Vec3 LocalPosition;
};

/// Where one particular weapon goes on a model.
struct OtherAttach {
    static void Describe(TypeInfo<OtherAttach>& type);

    std::string Weapon;
    /// The hash of `Weapon`.
    std::uint64_t sum = 0;
    Ref<Transform> Target;
};

/// A character model's attach points, and its hiding from the inside.
class ModelInfo : public Component {
public:
    static void Describe(TypeInfo<ModelInfo>& type);

    void ShowModel();
    void HideModel();
    void ModelToShadows();

    Ref<Transform> HatAttachPoint, LeftHand, RightHand, RifleCenter, PistolCenter, GrenadeCenter, KnifeCenter,
        HeadPoint;
    std::vector<OtherAttach> Others;
    /// The parts that are hidden; by default all that the model is made with.
    std::vector<Ref<ModelRenderer>> Renderers;
    bool LastHided = false;

private:
    void OnCreate() override;
    void SetHidden(bool hidden);
};

/// Loads the model that the character's owner chose, on every client.
class ModelController : public Component {
public:
    static void Describe(TypeInfo<ModelController>& type);

    /// The local player's.
    static inline Ref<ModelController> instance;

    /// Changes it for everyone, late joiners included.
    void ChangeModel(const std::string& saveName);

    Ref<VelmoraSyncView> RView;
    /// The first is the default.
    std::vector<ModelOfPlayer> Models;
    Ref<Transform> ModelParrent;
    /// What a spectator's camera circles.
    Ref<Transform> ModelCenter;
    /// Added to the model's place on the owner.
    Vec3 AddPosition{0, 0, -0.3f};

    ModelOfPlayer LastModel;
    Ref<SceneObject> LoadedModel;
    Ref<Transform> ModelTransform;
    Ref<Animator> ModelAnimator;
    Ref<game::ModelInfo> ModelInfo;
    bool hasAnimator = false;
    /// From the frame after the first model was made.
    bool ModelIsLoaded = false;
    ModelChanged OnModelLoaded;

private:
    void OnCreate() override;
    void OnLoaded() override;
    void setDefaultModel() { changeModel(Models.front().SaveName); }
    void changeModel(const std::string& saveName);
    ModelOfPlayer FindModel(const std::string& saveName) const;
    Routine LoadModel(ModelOfPlayer entry);

    RoutineHandle loading;
};

/// Draws the model at random for the player's side.
class ModelController_ZombieMode : public ModelController {
public:
    static void Describe(TypeInfo<ModelController_ZombieMode>& type);

    std::vector<std::string> ZombiePlayerModels;
    std::vector<std::string> HumanPlayerModels;

private:
    void OnCreate() override;
};

} // namespace game
