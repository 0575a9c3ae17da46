#pragma once

#include <string>
#include <string_view>

/// Small settings by key, kept in one file. A key that is missing or holds another kind of value gives the default.
namespace engine::Preferences {

/// Reads the file. A damaged one is set aside and the store starts empty. With no path, nothing is ever written.
void Open(const std::string& path);

/// Writes the file if anything has changed; a failure is logged. The main loop also does this now and then.
void Save();

bool Has(std::string_view key);

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

} // namespace engine::Preferences
