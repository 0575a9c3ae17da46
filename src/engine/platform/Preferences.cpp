/*
 * Keeps the settings in memory as one JSON object, which Open fills and Save writes out whole. The
 * setters go through Set, which marks the store as changed only for a real difference, and Save
 * does nothing without that mark. With an empty path the store still works, but in memory alone.
 */
#include "engine/platform/Preferences.h"

#include "core/Files.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Math.h"

namespace engine::Preferences {
namespace {

using namespace core;

struct Store {
    std::string Path;
    Json Values = Json::Object{};
    bool Changed = false;
    /// The last write failed, and that has been logged.
    bool Failing = false;
};

Store store;

void Set(std::string_view key, Json value) {
    // Two equal numbers can still differ in being integers, which GetInt asks for, so such a
    // change is stored too.
    if (const Json& old = store.Values[key]; old == value && old.IsInteger() == value.IsInteger()) return;
    store.Values.Set(key, std::move(value));
    store.Changed = true;
}

void SetAside(std::string_view reason) {
    try {
        Log::Warning("The preferences are damaged ({}); kept as {}", reason, Files::CopyAside(store.Path));
        // Marks the empty store for writing, so that the next Save replaces the damaged file,
        // which now has a copy.
        store.Changed = true;
    } catch (const FileError& error) {
        Log::Error("The preferences cannot be read and will not be saved: {}", error.what());
        // With no copy made, a write would destroy the only data there is, so the cleared path
        // stops Save until the next Open.
        store.Path.clear();
    }
}

} // namespace

void Open(const std::string& path) {
    store = {path};
    if (path.empty()) return;
    try {
        if (const std::optional<std::string> text = Files::Read(path)) store.Values = Json::Parse(*text).Members();
    } catch (const std::runtime_error& error) {
        SetAside(error.what());
    }
}

void Save() {
    if (!store.Changed || store.Path.empty()) return;
    try {
        Files::Replace(store.Path, store.Values.Dump(2));
        store.Changed = store.Failing = false;
    } catch (const FileError& error) {
        // The changed mark stays set, so a later Save tries again, but only the first failure in a
        // row is logged.
        if (!std::exchange(store.Failing, true)) Log::Error("The preferences were not saved: {}", error.what());
    }
}

bool Has(std::string_view key) {
    return store.Values.Find(key) != nullptr;
}

int GetInt(std::string_view key, int fallback) {
    const Json& value = store.Values[key];
    return value.IsInteger() ? TruncateToInt(value.AsDouble()) : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const Json& value = store.Values[key];
    return value.IsNumber() ? value.AsFloat() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const Json& value = store.Values[key];
    return value.IsString() ? value.AsString() : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

} // namespace engine::Preferences
