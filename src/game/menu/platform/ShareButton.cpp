/*
 * Sends a recommendation through the device's share function and opens configured addresses, with
 * one routine at a time per share button.
 */
#include "game/menu/platform/ShareButton.h"

#include "engine/platform/Platform.h"
#include "game/framework/Virtual.h"
#include "services/Device.h"

namespace game {

REGISTER_COMPONENT(ShareButton, Component);

void ShareButton::Describe(TypeInfo<ShareButton>& type) {
    type.Field("Text", &ShareButton::Text).Field("ShareIt", &ShareButton::ShareIt).Action("Share", &ShareButton::Share);
}

void ShareButton::OnCreate() {
    Object().SetActive(!Virtual::v->GooglePlayStoreURL.empty());
}

void ShareButton::Share() {
    // The handle covers the delay in Prepare, so a second press within those 0.3 seconds starts
    // nothing.
    if (!Progress.IsRunning()) Progress = Start(Prepare());
}

Routine ShareButton::Prepare() {
    constexpr double Delay = 0.3;
    co_await EndOfFrame();
    co_await RealSeconds(Delay);
    services::Device::Share(ShareIt.LastText(), Text.LastText() + " " + Virtual::v->GooglePlayStoreURL);
}

REGISTER_COMPONENT(OpenURL, Component);

void OpenURL::Describe(TypeInfo<OpenURL>& type) {
    type.Field("URL", &OpenURL::URL).Action("Open", &OpenURL::Open);
}

void OpenURL::Open() {
    Platform::OpenLink(URL);
}

// Differs from OpenURL in type alone; hiding without an address and opening it are inherited.
REGISTER_COMPONENT(OpenBugReport, OpenURL);

} // namespace game
