/*
 * Shows one lobby page at a time and checks the connection each time the lobby opens.
 * TheMenuOpened sets thisMenuActive and starts the connection routine; until then OpenPage changes
 * no page. TheMenuClosed undoes this and also serves as OnDisable, so it may run twice in a row.
 */
#include "game/lobby/MultiplayerSwitcher.h"

#include "core/Text.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/widgets/UI_ButtonSound.h"

namespace game {

REGISTER_COMPONENT(MultiplayerSwitcher, MenuBaseScript);

void MultiplayerSwitcher::Describe(TypeInfo<MultiplayerSwitcher>& type) {
    type.Field("Pages", &MultiplayerSwitcher::Pages)
        .Field("MenuController", &MultiplayerSwitcher::MenuController)
        .Field("Sound", &MultiplayerSwitcher::Sound)
        .State("CurrentPage", &MultiplayerSwitcher::CurrentPage)
        .Action("OpenPage", &MultiplayerSwitcher::OpenPage);
}

std::string MultiplayerSwitcher::Version() {
    return VelmoraNetwork::SyncViewDatabase().GameVersion;
}

void MultiplayerSwitcher::OnStart() {
    // A call to OpenPage sets Started, so a page opened before this point is not replaced by
    // Select.
    if (!Started) OpenPage(MPMenuPage::Select);
}

void MultiplayerSwitcher::OnUpdate() {
    if (!BackPressed()) return;
    // From the server list, back goes straight to the main menu. From another page it goes to
    // Select, and from Select itself OpenPage leaves the lobby.
    if (CurrentPage == MPMenuPage::Serverlist)
        MenuController->OpenPage(MainMenuPage::Menu);
    else
        OpenPage(MPMenuPage::Select);
    Sound->OnClick();
}

void MultiplayerSwitcher::TheMenuOpened() {
    thisMenuActive = true;
    // A routine from an earlier opening would otherwise run beside the new one and switch the same
    // panel.
    StopAllRoutines();
    Start(WaitForConnection());
}

void MultiplayerSwitcher::TheMenuClosed() {
    // The routine that would hide the waiting panel ends with the page.
    if (thisMenuActive && MenuController && MenuController->WaitNetworkConnection)
        MenuController->ShowWaitNetworkConnection(false);
    thisMenuActive = false;
    // Without this reset, the next request for Select would look like a second one and leave the
    // lobby.
    CurrentPage = MPMenuPage::None;
}

void MultiplayerSwitcher::OpenPage(MPMenuPage pageValue) {
    Started = true;
    if (!thisMenuActive) return;
    // ServerPosition becomes Select before the test below, so asking for it while Select is shown
    // leaves the lobby too.
    if (pageValue == MPMenuPage::ServerPosition) pageValue = MPMenuPage::Select;
    if (pageValue == MPMenuPage::Select && CurrentPage == MPMenuPage::Select) {
        MenuController->OpenPage(MainMenuPage::Menu);
        return;
    }
    const MultiplayerPage& page = ShowOnly(Pages, pageValue);
    CurrentPage = pageValue;
    page.TellOpened();
}

Routine MultiplayerSwitcher::WaitForConnection() {
    Log::Info("Connected to network {}", BoolText(Virtual::NetworkReady()));
    if (!Virtual::NetworkReady()) {
        MenuController->ShowWaitNetworkConnection(true);
        // A connection that exists but is not ready is dropped and given a second to close;
        // without one, a single frame is enough.
        if (Virtual::ConnectedToLB()) {
            VelmoraNetwork::Disconnect();
            co_await Seconds(1);
        } else {
            co_await NextFrame();
        }
        MenuController->CheckNetworkConnection();
        Virtual::v->ConnectAgain();
        // A refusal has its own notice, in place of this panel.
        co_await Until([] { return Virtual::NetworkReady() || Virtual::Refused(); });
    }
    // Reached at once if the network was ready from the start, so a panel left open is hidden then
    // too.
    MenuController->ShowWaitNetworkConnection(false);
}

} // namespace game
