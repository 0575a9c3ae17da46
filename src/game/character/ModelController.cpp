/*
 * Puts a character's chosen model on every client and hides its parts when the player looks out
 * from inside it. The owner sends a save name through ChangeModel; each client looks it up in its
 * own Models, loads the prefab in a routine and swaps it in. OnModelLoaded then tells the
 * listeners, after the new model's parts have been stored in the members. A copy that hears no
 * choice in time takes the default. The zombie mode draws the name from the list of the player's
 * side instead of reading the profile.
 */
#include "game/character/ModelController.h"

#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Prefabs.h"
#include "game/character/Layers.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/profile/SaveController.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(ModelInfo, Component);
REGISTER_COMPONENT(ModelController, Component);
REGISTER_COMPONENT(ModelController_ZombieMode, ModelController);

namespace {
/// How long a character waits to be told its model.
constexpr float DefaultModelDelay = 5;
} // namespace

void ModelOfPlayer::Describe(TypeInfo<ModelOfPlayer>& type) {
    type.Field("Name", &ModelOfPlayer::Name)
        .Field("SaveName", &ModelOfPlayer::SaveName)
        .Field("ResourceName", &ModelOfPlayer::ResourceName)
        .Field("RagdollResource", &ModelOfPlayer::RagdollResource)
        .Field("Gender", &ModelOfPlayer::Gender)
        .Field("LocalPosition", &ModelOfPlayer::LocalPosition);
}

void OtherAttach::Describe(TypeInfo<OtherAttach>& type) {
    type.Field("Weapon", &OtherAttach::Weapon).Field("Target", &OtherAttach::Target);
}

void ModelInfo::Describe(TypeInfo<ModelInfo>& type) {
    type.Field("HatAttachPoint", &ModelInfo::HatAttachPoint)
        .Field("LeftHand", &ModelInfo::LeftHand)
        .Field("RightHand", &ModelInfo::RightHand)
        .Field("RifleCenter", &ModelInfo::RifleCenter)
        .Field("PistolCenter", &ModelInfo::PistolCenter)
        .Field("GrenadeCenter", &ModelInfo::GrenadeCenter)
        .Field("KnifeCenter", &ModelInfo::KnifeCenter)
        .Field("HeadPoint", &ModelInfo::HeadPoint)
        .Field("Others", &ModelInfo::Others)
        .Field("Renderers", &ModelInfo::Renderers)
        .State("LastHided", &ModelInfo::LastHided);
}

void ModelInfo::OnCreate() {
    // Worked out here because the hash is not a described field; content supplies only the
    // weapon's name.
    for (OtherAttach& attach : Others) attach.sum = ExtendMethods::CalculateSum(attach.Weapon);
    // A list given in content is kept as it is. The default is gathered once, so a part attached
    // later is not hidden with the model.
    if (Renderers.empty()) Renderers = Object().GetAllInChildren<ModelRenderer>();
}

void ModelInfo::ShowModel() {
    SetHidden(false);
}

void ModelInfo::HideModel() {
    SetHidden(true);
}

void ModelInfo::ModelToShadows() {
    // Leaves the layer and LastHided alone; a later ShowModel brings back normal shadows.
    for (const Ref<ModelRenderer>& part : Renderers) part->Shadows = ShadowCasting::Only;
}

void ModelInfo::SetHidden(bool hidden) {
    LastHided = hidden;
    for (const Ref<ModelRenderer>& part : Renderers) {
        // Showing puts each part on the Default layer, not on the layer it had before it was
        // hidden.
        part->Object().SetLayer(hidden ? Layers::Hidden : Layers::Default);
        // A hidden body still casts its shadow, so the player sees one in first person.
        part->Shadows = hidden ? ShadowCasting::Only : ShadowCasting::On;
    }
}

void ModelController::Describe(TypeInfo<ModelController>& type) {
    type.Field("RView", &ModelController::RView)
        .Field("Models", &ModelController::Models)
        .Field("ModelParrent", &ModelController::ModelParrent)
        .Field("ModelCenter", &ModelController::ModelCenter)
        .Field("AddPosition", &ModelController::AddPosition)
        .State("LastModel", &ModelController::LastModel)
        .State("ModelIsLoaded", &ModelController::ModelIsLoaded)
        .Action("ChangeModel", &ModelController::ChangeModel)
        .Action("setDefaultModel", &ModelController::setDefaultModel)
        .Remote("changeModel", &ModelController::changeModel);
}

void ModelController::OnLoaded() {
    // The default model and the fallback for a wrong name both take Models.front(), which is
    // undefined on an empty list.
    if (Models.empty()) throw ContentError("Models needs at least the default model");
}

void ModelController::OnCreate() {
    // Runs on remote copies too, in case the owner's choice does not come. It is scheduled before
    // ChangeModel, so that changeModel finds the timer to cancel.
    InvokeAfter("setDefaultModel", DefaultModelDelay);
    if (!RView->IsMine()) return;
    instance = this;
    ChangeModel(Virtual::Save()->Data.Inventory.Misc_PlayerModel().ItemName);
}

void ModelController::ChangeModel(const std::string& saveName) {
    Log::Info("Setting model to {}", saveName);
    // Clients receive the save name and not the resource, so their Models lists must agree on what
    // it means.
    RView->RPC("changeModel", *this, RpcTarget::AllBuffered, saveName);
}

void ModelController::changeModel(const std::string& saveName) {
    CancelInvoke("setDefaultModel");
    // Of two quick changes the later must win. Without the stop, a slow first load could finish
    // last and replace the newer model.
    loading.Stop();
    loading = Start(LoadModel(FindModel(saveName)));
}

ModelOfPlayer ModelController::FindModel(const std::string& saveName) const {
    const auto found = std::ranges::find(Models, saveName, &ModelOfPlayer::SaveName);
    if (found != Models.end()) return *found;
    Log::Error("Wrong model name *{}*", saveName);
    // Only the owner corrects the profile, since a remote copy's Save() is that of another player.
    // Either way the first model is worn.
    if (RView->IsMine())
        Virtual::Save()->Data.Inventory.Misc_PlayerModel() = ItemInInventory(ItemCategory::PlayerModel, "Default");
    return Models.front();
}

// The entry is taken by value because the routine goes on after its caller has returned.
Routine ModelController::LoadModel(ModelOfPlayer entry) {
    const auto load = Prefabs::FindAsync(entry.ResourceName);
    co_await load;
    // The old model stays until the new one has loaded, so the character is not bare meanwhile,
    // and a load stopped halfway leaves it in place.
    if (LoadedModel) LoadedModel->Destroy();
    LoadedModel = engine::Instantiate(*load->Result, {.Parent = ModelParrent->Object()});
    LastModel = entry;
    ModelTransform = LoadedModel->GetTransform();
    // A LocalPosition of (0, -1, 0) becomes (0, -1, -0.3) on the owner with the default
    // AddPosition, and stays as it is for the others.
    ModelTransform->SetLocalPosition(entry.LocalPosition + (RView->IsMine() ? AddPosition : Vec3()));
    ModelTransform->SetLocalRotation({});
    ModelAnimator = LoadedModel->Get<Animator>();
    ModelInfo = LoadedModel->Get<game::ModelInfo>();
    hasAnimator = true;
    // Raised only after the members above are set, because listeners such as PersonController read
    // ModelInfo from here and not from the arguments.
    OnModelLoaded.Raise(LoadedModel, ModelAnimator, entry.Gender);
    co_await NextFrame();
    // The frame between gives the new model time to start. The flag stays true through later model
    // changes.
    ModelIsLoaded = true;
}

void ModelController_ZombieMode::Describe(TypeInfo<ModelController_ZombieMode>& type) {
    type.Field("ZombiePlayerModels", &ModelController_ZombieMode::ZombiePlayerModels)
        .Field("HumanPlayerModels", &ModelController_ZombieMode::HumanPlayerModels);
}

void ModelController_ZombieMode::OnCreate() {
    // This replaces the base method, so no default timer runs here: a remote copy has no model
    // until the owner's call arrives.
    if (!RView->IsMine()) return;
    instance = this;
    // A character can come before its player's record, between two maps.
    const Ref<PlayerOnServer_Main> record = Virtual::v->MyPlayer();
    // Without a record or a role the player counts as human.
    const RoleInfo* role = record ? record->getMyRole() : nullptr;
    const std::vector<std::string>& names = role && role->Name == "Zombie" ? ZombiePlayerModels : HumanPlayerModels;
    // Drawn on the owner alone and then sent, so that every client shows the same model. The names
    // must be save names from Models, or FindModel falls back to the first and resets the owner's
    // saved choice. An empty list makes at() throw.
    ChangeModel(names.at(Random::Index(names.size())));
}

} // namespace game
