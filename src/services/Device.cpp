/*
 * Shows short messages from a prefab, one at a time, and answers two requests about the device:
 * sharing goes to the clipboard, and the network check reads the list of interfaces.
 */
#include "services/Device.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace services {

using namespace engine;

void ShowToast::Show(const std::string& text) {
    constexpr float ShortDuration = 2;
    static Ref<SceneObject> showing;
    if (showing) showing->Destroy();
    showing = Instantiate(*Prefabs::Find("Toast"));
    showing->GetInChildren<Text>()->SetText(text);
    showing->KeepAcrossScenes();
    showing->DestroyAfter(ShortDuration);
}

void Device::Share(const std::string& title, const std::string& text) {
    Platform::SetClipboard(text);
    ShowToast::Show(title);
}

bool Device::HasNetworkFor(const std::string& host) {
    if (host == "localhost" || host == "::1" || host.starts_with("127.")) return true;
    ifaddrs* interfaces = nullptr;
    // If the interfaces cannot be listed, the answer leans towards true, so a failed query alone
    // does not count as having no network.
    if (getifaddrs(&interfaces) != 0) return true;
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
        found = found || ((entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK));
    // The list is allocated by `getifaddrs` and must be released once the loop is done with it.
    freeifaddrs(interfaces);
    return found;
}

} // namespace services
