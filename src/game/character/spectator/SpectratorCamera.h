#pragma once

#include "game/framework/Callbacks.h"
#include "game/framework/CustomBehaviour.h"

namespace engine {
class Text;
}

namespace game {

class SpectratorInput;
class SpectratorMouse;
class WeaponController;

enum class CameraState { None, Game, Spectrate };

/// The camera of a player without a living character: flies freely, or watches another player.
class SpectratorCamera : public CustomBehaviour {
public:
    static void Describe(TypeInfo<SpectratorCamera>& type);

    static inline Ref<SpectratorCamera> instance;

    /// As when the local player dies, and spawns.
    void ShowSpectratorCamera();
    void HideSpectratorCamera();
    /// A vote screen closed without a change of map: the view is the living player's own again, or the spectator's.
    void MapChangeCalledOff(bool playerAlive);
    void OpenMenu();
    void OpenPlayerlist();

    /// The living characters that can be watched, and the one that is; empty for none.
    static std::vector<Ref<WeaponController>> Players();
    /// How many `Players` there are, counted without making the list.
    static int PlayerCount();
    Ref<WeaponController> Watched() const;

    /// The rig, which is off while the player lives, and its moving body.
    Ref<SceneObject> MyObject;
    Ref<Transform> tr;
    Ref<SpectratorInput> input;
    Ref<SpectratorMouse> FreeFly;
    Ref<SceneObject> DisableOnFreeFly, EnableOnFreeFly;
    std::vector<Ref<SceneObject>> OnlyOnSpectrate, OnlyInGame;
    /// Shows the watched player's name.
    Ref<Text> SpectratePlayer;
    std::string SpectratorVoiceChat = "SpectratorVoice";
    /// When false, nobody can be watched.
    bool SpectrateEnabled = true;

    CameraState CurrentCameraState = CameraState::None;
    Person CurrentPerson = Person::FreeFly;
    /// The watched player's index.
    int ID = 0;
    VoidIntMethod OnNewID;
    PersonChanged OnCameraPersonChanged;

private:
    void AwakeMe() override;
    void StartMe() override;
    void UpdateMe() override;
    void SetState(CameraState state);
    void MoveToDefaultPoint();
    void AnnouncePerson();
    void ShowModeObjects();
    void InvokeNewID();
    void UpdatePlayerName();

    Person LastPerson = Person::ThirdPerson;
    int LastWeaponsCount = 0;
    bool ReadyToMapChange = false;
};

} // namespace game
