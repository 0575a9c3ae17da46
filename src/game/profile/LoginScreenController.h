#pragma once

#include "engine/ui/controls/Toggle.h"
#include "game/profile/accounts/AccountProcess.h"

namespace engine {
class Text;
}

namespace game {

/// The login screen: checks the network and the notices, signs in, loads the profile, and moves on to the menu.
class LoginScreenController : public Component {
public:
    static void Describe(TypeInfo<LoginScreenController>& type);

    void ConnectWithGuest();
    void ConnectWithGoogle();
    void ConnectWithGameCenter();
    /// As a guest, without the warning.
    void ConnectLocal();

    void PrivacyPolicyAccepted();
    void AcceptConnectWithGuest();
    void AcceptGamecenterWarning() { GameCenterNotAvaiable->SetActive(false); }
    void HideNetworkCheck() { NetworkPanel->SetActive(false); }

    bool AnyWorkInProgress() const;

    Ref<Toggle> PrivacyToggle;
    Ref<SceneObject> PrivacyPolicyAgreed;
    Ref<SceneObject> LoadingInProgress;
    Ref<SceneObject> NetworkPanel;
    Ref<Text> NetworkMessage;
    Ref<SceneObject> CheckGuestWarning;
    Ref<SceneObject> GameCenterNotAvaiable;
    std::string NextScene;

private:
    using Button = void (LoginScreenController::*)();

    void OnCreate() override;
    void OnUpdate() override { LoadingInProgress->SetActive(AnyWorkInProgress()); }

    /// Shows whatever stands in the way of signing in, and remembers the button to press again afterwards.
    bool MaySignIn(Button pressed);
    static bool CheckNetworkConnection();
    void ShowNetworkPanel();
    void SignIn(AccountProcess& account, void (LoginScreenController::*finished)(bool));

    void AuthSuccessGuest(bool success);
    void AuthSuccessGooglePlay(bool success);
    void AuthSuccessGameCenter(bool success) { AuthSuccessGuest(success); }
    void LoadProfile(AccountProcess& account);
    void SavedDataLoaded(bool opened, bool read);
    Routine EnterMenu();

    Button ConnectAction = nullptr;
    bool loadingLock = false;
};

/// Marks the place of a consent dialog; it does nothing.
class ConsenstMobileController : public Component {};

} // namespace game
