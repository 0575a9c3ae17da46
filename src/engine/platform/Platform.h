#pragma once

#include <string>
#include <string_view>

/// What the operating system offers.
namespace engine::Platform {

/// A profile's name is a plain word that can name a folder: letters, digits, - and _, no more than a file name takes.
bool IsProfileName(std::string_view name);
/// What `IsProfileName` asks, for the player.
inline constexpr std::string_view ProfileNameRule =
    "a profile's name may hold only letters, digits, - and _, and at most 255 of them";

/// The folder for a profile's files by the XDG convention. Throws for a name that is not a profile's.
std::string DataFolderFor(std::string_view profile);

/// Where this run keeps its saves, preferences and log.
const std::string& DataFolder();
void SetDataFolder(std::string folder);

/// The nearest folder of that relative name beside the program or above it. Throws when there is none.
std::string FindNearProgram(std::string_view folder);

/// The user's language as an ISO 639-1 code, such as "en" or "ja".
std::string SystemLanguage();

/// Opens an http or https address in the browser, without a shell. False for any other address or on failure.
bool OpenLink(const std::string& address);

/// Without a window, the clipboard is private to this program.
std::string Clipboard();
void SetClipboard(const std::string& text);

bool HasTouchScreen();

/// Ends the program after this frame.
void RequestQuit();
bool IsQuitRequested();

} // namespace engine::Platform
