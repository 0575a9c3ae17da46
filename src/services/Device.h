#pragma once

#include <string>

namespace services {

/// Short messages over whatever is on the screen.
namespace ShowToast {
/// Replaces the toast that is showing.
void Show(const std::string& text);
} // namespace ShowToast

/// What a phone's system would do for the game, in its desktop form.
namespace Device {
/// Puts the text on the clipboard, and shows the title as a toast.
void Share(const std::string& title, const std::string& text);
/// Whether a network interface is up that could lead to that host. It sends nothing.
bool HasNetworkFor(const std::string& host);
} // namespace Device

} // namespace services
