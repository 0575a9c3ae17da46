/*
 * Answers questions about the machine and its user from environment variables, the process's own
 * path and SDL, and keeps three values for the whole program: the data folder, a clipboard text
 * and the quit flag. The data folder is empty until it is set; working out a profile's folder
 * neither stores nor creates it. The clipboard and touch calls first ask whether SDL's video
 * system is running, so they also give an answer without a window.
 */
#include "engine/platform/Platform.h"

#include "core/Text.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace engine::Platform {
namespace {

std::string dataFolder;
std::string privateClipboard;
/// Set from signal handlers too.
std::atomic<bool> quitRequested = false;

// An unset variable reads as empty. The view points into the environment itself, so it must not be
// kept across a change to that variable.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool HasWindow() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

bool IsProfileName(std::string_view name) {
    // The longest name of a file that the usual file systems take.
    constexpr std::size_t longest = 255;
    // The parameter is unsigned because std::isalnum is undefined for negative values, which a
    // plain char can hold.
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
    return !name.empty() && name.size() <= longest && std::all_of(name.begin(), name.end(), isPlain);
}

std::string DataFolderFor(std::string_view profile) {
    if (!IsProfileName(profile)) throw std::invalid_argument(std::string(ProfileNameRule));
    std::string base(Environment("XDG_DATA_HOME"));
    // A relative XDG_DATA_HOME is ignored just like an unset one; with HOME at /home/u the base is
    // then /home/u/.local/share.
    if (!base.starts_with('/')) base = std::string(Environment("HOME")) + "/.local/share";
    return base.append("/velmora/").append(profile);
}

const std::string& DataFolder() {
    return dataFolder;
}

void SetDataFolder(std::string folder) {
    dataFolder = std::move(folder);
}

std::string FindNearProgram(std::string_view folder) {
    namespace fs = std::filesystem;
    // Begins at the executable itself, so the first folder looked at is the one that holds it. The
    // root is the last, since it has no relative path left.
    for (fs::path place = fs::read_symlink("/proc/self/exe"); place.has_relative_path();) {
        place = place.parent_path();
        // The build tree mirrors the source tree's folder names.
        if (fs::is_directory(place / folder) && !fs::exists(place / "CMakeCache.txt")) return place / folder;
    }
    throw std::runtime_error("cannot find the folder " + std::string(folder) + " beside or above the program");
}

std::string SystemLanguage() {
    // The window library reads LANG alone, so the variables that outrank it are looked at first.
    for (const char* name : {"LC_ALL", "LC_MESSAGES"}) {
        const std::string_view locale = Environment(name);
        // Cuts pt_BR.UTF-8 down to pt. A locale such as C, whose code is not two letters long, is
        // passed over.
        if (const std::string_view code = locale.substr(0, locale.find_first_of("_.@")); code.size() == 2)
            return core::ToLower(code);
    }
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
    const std::string_view code = locales && locales->language ? locales->language : "";
    return code.size() == 2 ? core::ToLower(code) : "en";
}

bool OpenLink(const std::string& address) {
    return (address.starts_with("https://") || address.starts_with("http://")) && SDL_OpenURL(address.c_str()) == 0;
}

std::string Clipboard() {
    if (!HasWindow()) return privateClipboard;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? core::ToValidUtf8(text.get()) : "";
}

void SetClipboard(const std::string& text) {
    privateClipboard = text;
    if (HasWindow()) SDL_SetClipboardText(text.c_str());
}

bool HasTouchScreen() {
    for (int i = 0; HasWindow() && i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    return false;
}

void RequestQuit() {
    quitRequested = true;
}

bool IsQuitRequested() {
    return quitRequested;
}

} // namespace engine::Platform
