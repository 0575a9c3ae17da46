/*
 * Takes the player from a sign-in button to the next scene. Each button method first asks
 * MaySignIn, which checks the network, remembers the button and may show the privacy policy;
 * accepting that panel or the guest warning runs the remembered button again, through all the
 * checks. SignIn connects the account, a success goes on to LoadProfile, and the callback of the
 * load starts EnterMenu. While loadingLock is set, further presses and loads are ignored.
 */
#include "game/profile/LoginScreenController.h"

#include "core/Text.h"
#include "engine/ui/Text.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/TranslatedText.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/SpriteDatabase.h"
#include "game/profile/SaveController.h"
#include "game/profile/accounts/GameCenterProcess.h"
#include "game/profile/accounts/GooglePlayProcess.h"
#include "game/profile/accounts/LocalGameProcess.h"
#include "game/social/FriendsSystem.h"
#include "network/ServerSettings.h"

namespace game {

using namespace MonoExtensions;

REGISTER_COMPONENT(LoginScreenController, Component);
REGISTER_COMPONENT(ConsenstMobileController, Component);

void LoginScreenController::Describe(TypeInfo<LoginScreenController>& type) {
    using Self = LoginScreenController;
    type.Field("PrivacyToggle", &Self::PrivacyToggle)
        .Field("PrivacyPolicyAgreed", &Self::PrivacyPolicyAgreed)
        .Field("LoadingInProgress", &Self::LoadingInProgress)
        .Field("NetworkPanel", &Self::NetworkPanel)
        .Field("NetworkMessage", &Self::NetworkMessage)
        .Field("CheckGuestWarning", &Self::CheckGuestWarning)
        .Field("GameCenterNotAvaiable", &Self::GameCenterNotAvaiable)
        .Field("NextScene", &Self::NextScene)
        .State("AnyWorkInProgress", &Self::AnyWorkInProgress)
        .Action("ConnectWithGuest", &Self::ConnectWithGuest)
        .Action("ConnectWithGoogle", &Self::ConnectWithGoogle)
        .Action("ConnectWithGameCenter", &Self::ConnectWithGameCenter)
        .Action("ConnectLocal", &Self::ConnectLocal)
        .Action("PrivacyPolicyAccepted", &Self::PrivacyPolicyAccepted)
        .Action("AcceptConnectWithGuest", &Self::AcceptConnectWithGuest)
        .Action("AcceptGamecenterWarning", &Self::AcceptGamecenterWarning)
        .Action("HideNetworkCheck", &Self::HideNetworkCheck);
}

void LoginScreenController::OnCreate() {
    Virtual::v->StartPing();
    // The pointer is cleared before the object is destroyed, so code that runs in between finds no
    // save controller. Each of the three may be absent.
    const Ref<Component> leftovers[] = {std::exchange(SaveController::instance, nullptr), FriendsSystem::instance,
                                        SpriteDatabase::instance};
    for (const Ref<Component>& leftover : leftovers)
        if (leftover) leftover->Object().Destroy();
    // Cleared so that a lost connection or a kick from an earlier session is not carried over into
    // the next.
    SetBool("ConnectionLost", false);
    SetBool("KickedFromServer", false);
    // All five panels must be assigned, as they are used without a test; PrivacyToggle may be left
    // empty.
    for (const auto& panel :
         {NetworkPanel, PrivacyPolicyAgreed, LoadingInProgress, CheckGuestWarning, GameCenterNotAvaiable})
        panel->SetActive(false);
}

bool LoginScreenController::AnyWorkInProgress() const {
    const Ref<GooglePlayProcess> account = GooglePlayProcess::instance;
    // The lock counts as work too, so the screen stays busy after the sign-in, while the profile
    // loads.
    return account->DisconnectInProgress() || account->AuthInProgress() || loadingLock || Virtual::v->PingInProgress();
}

bool LoginScreenController::CheckNetworkConnection() {
    for (int i = 0; i < 2; ++i) {
        const bool finished = Virtual::v->PingIsDone();
        // What the loop reads goes to the log; the answer comes from the separate call after it.
        Log::Info("{} has {}", BoolText(finished), BoolText(Virtual::v->ThereIsNetwork(true)));
    }
    return Virtual::v->ThereIsNetwork(true);
}

bool LoginScreenController::MaySignIn(Button pressed) {
    if (loadingLock) return false;
    if (!CheckNetworkConnection()) {
        ShowNetworkPanel();
        return false;
    }
    // Stored before the policy check, as PrivacyPolicyAccepted needs it to resume. A press that
    // fails the network check does not get this far, and leaves the earlier button in place.
    ConnectAction = pressed;
    if (GetBool("PrivacyPolicyReaded")) return true;
    PrivacyPolicyAgreed->SetActive(true);
    return false;
}

void LoginScreenController::ShowNetworkPanel() {
    NetworkPanel->SetActive(true);
    // Where another program holds the port of the server that this game was to host, saying how to choose another
    // helps more than asking to check the connection. Set once the panel is up, as it translates its text then.
    const network::ServerSettings& settings = network::ServerSettings::Current();
    // Zero stands for no port conflict, which leaves the general network text.
    if (settings.TakenPort == 0) return NetworkMessage->SetText(Translate("login.noNetworkText"));
    // A FreePort of 5001 gives "--port 5001"; with 0 there is none to suggest, and the option is
    // named without a number.
    const std::string choice = settings.FreePort != 0 ? fmt::format("--port {}", settings.FreePort) : "--port";
    NetworkMessage->SetText(Translate("login.portTakenText", settings.TakenPort, choice));
}

void LoginScreenController::SignIn(AccountProcess& account, void (LoginScreenController::*finished)(bool)) {
    // The back end keeps the callback beyond this screen's life.
    account.Connect([self = Ref<LoginScreenController>(this), finished](bool success) {
        // The reference tests as empty once the screen is gone, and a late result is then dropped.
        if (self) (*self.*finished)(success);
    });
}

void LoginScreenController::ConnectWithGuest() {
    if (!MaySignIn(&LoginScreenController::ConnectWithGuest)) return;
    // The first press ends at the warning. AcceptConnectWithGuest sets the flag and calls this
    // method again, which then reaches the sign-in.
    if (!GetBool("GuestWarningReaded"))
        CheckGuestWarning->SetActive(true);
    else if (!LocalGameProcess::instance->Connected())
        SignIn(*LocalGameProcess::instance, &LoginScreenController::AuthSuccessGuest);
}

void LoginScreenController::ConnectWithGoogle() {
    if (!MaySignIn(&LoginScreenController::ConnectWithGoogle)) return;
    GooglePlayProcess& account = *GooglePlayProcess::instance;
    if (!account.Connected()) return SignIn(account, &LoginScreenController::AuthSuccessGooglePlay);
    // Connect is skipped for an account that is already connected, so the finish that it would
    // have reported is reported here, and the success handler is called directly.
    account.ConnectionFinished(true);
    AuthSuccessGooglePlay(true);
}

void LoginScreenController::ConnectWithGameCenter() {
    if (!MaySignIn(&LoginScreenController::ConnectWithGameCenter)) return;
    // Tested first, so that the process is used only where Game Center is available.
    if (!GameCenterProcess::GameCenterAvaiable())
        GameCenterNotAvaiable->SetActive(true);
    else if (GameCenterProcess::instance->Connected())
        AuthSuccessGameCenter(true);
    else
        SignIn(*GameCenterProcess::instance, &LoginScreenController::AuthSuccessGameCenter);
}

void LoginScreenController::ConnectLocal() {
    // Uses the same account and handler as ConnectWithGuest, but without the guest warning.
    if (MaySignIn(&LoginScreenController::ConnectLocal))
        SignIn(*LocalGameProcess::instance, &LoginScreenController::AuthSuccessGuest);
}

void LoginScreenController::PrivacyPolicyAccepted() {
    PrivacyPolicyAgreed->SetActive(false);
    if (PrivacyToggle) PrivacyToggle->SetOn(true);
    // Must be set before the button runs again, or MaySignIn would open the panel once more.
    SetBool("PrivacyPolicyReaded", true);
    // Empty until a press has passed the network check; there is then nothing to resume.
    if (ConnectAction) (this->*ConnectAction)();
}

void LoginScreenController::AcceptConnectWithGuest() {
    CheckGuestWarning->SetActive(false);
    // Set before the repeat as well, or ConnectWithGuest would show the warning again.
    SetBool("GuestWarningReaded", true);
    if (ConnectAction) (this->*ConnectAction)();
}

void LoginScreenController::AuthSuccessGuest(bool success) {
    // A failed sign-in changes nothing here, so the player can press a button again.
    if (success) LoadProfile(*LocalGameProcess::instance);
}

void LoginScreenController::AuthSuccessGooglePlay(bool success) {
    if (success) LoadProfile(*GooglePlayProcess::instance);
}

void LoginScreenController::LoadProfile(AccountProcess& account) {
    // A second success during a load must not start another one.
    if (loadingLock) return;
    // A back end that is not signed in only signs in, and the screen must stay usable.
    loadingLock = account.Connected();
    // The callback may come after the screen is gone, so it holds a reference that it tests, as in
    // SignIn.
    account.StartLoadSavedData([self = Ref<LoginScreenController>(this)](bool opened, bool read) {
        if (self) self->SavedDataLoaded(opened, read);
    });
}

void LoginScreenController::SavedDataLoaded(bool opened, bool read) {
    Log::Debug("Save handled {} ,{}", BoolText(opened), BoolText(read));
    // Both results go only to the log: the next scene is entered even when the save could not be
    // opened or read.
    Start(EnterMenu());
}

Routine LoginScreenController::EnterMenu() {
    Log::Debug("Start scene loading");
    // The local variable keeps the load alive while the routine is suspended at the wait below.
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(NextScene);
    Log::Debug("Start scene loading async");
    co_await load->WhenBuilt();
    Log::Debug("Scene loaded");
}

} // namespace game
