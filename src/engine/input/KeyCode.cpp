/*
 * Converts key codes to and from their names and gives them a JSON form. One table, built on first
 * use, serves both directions: `KeyName` looks a code up, and `ParseKey` walks the table for a
 * name. The codec accepts a name or a number but writes numbers.
 */
#include "engine/input/KeyCode.h"

#include "core/Text.h"

#include <map>

namespace engine {
namespace {

const std::map<KeyCode, std::string>& Names() {
    static const std::map<KeyCode, std::string> names = [] {
        // Each run gives the names of consecutive codes.
        const std::pair<KeyCode, std::string_view> runs[] = {
            {KeyCode::None, "None"},
            {KeyCode::Backspace, "Backspace Tab"},
            {KeyCode::Return, "Return"},
            {KeyCode::Escape, "Escape"},
            {KeyCode::Space, "Space"},
            {KeyCode::Quote, "Quote"},
            {KeyCode::Comma, "Comma Minus Period Slash"},
            {KeyCode::Alpha0, "Alpha0 Alpha1 Alpha2 Alpha3 Alpha4 Alpha5 Alpha6 Alpha7 Alpha8 Alpha9"},
            {KeyCode::Semicolon, "Semicolon"},
            {KeyCode::Equals, "Equals"},
            {KeyCode::LeftBracket, "LeftBracket Backslash RightBracket"},
            {KeyCode::BackQuote, "BackQuote A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"},
            {KeyCode::Delete, "Delete"},
            {KeyCode::KeypadEnter, "KeypadEnter"},
            {KeyCode::UpArrow, "UpArrow DownArrow RightArrow LeftArrow Insert Home End PageUp PageDown"},
            {KeyCode::F1, "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12"},
            {KeyCode::CapsLock, "CapsLock"},
            {KeyCode::RightShift, "RightShift LeftShift RightControl LeftControl RightAlt LeftAlt"},
            {KeyCode::Mouse0, "Mouse0 Mouse1 Mouse2 Mouse3 Mouse4"},
        };
        std::map<KeyCode, std::string> all;
        for (const auto& [first, run] : runs) {
            // The place in a run decides the code: `Comma` is 44, so `Minus` gets 45, `Period` 46
            // and `Slash` 47. A name out of step with the enum would shift those after it.
            int code = static_cast<int>(first);
            for (const std::string& name : Split(run, ' ')) all[static_cast<KeyCode>(code++)] = name;
        }
        return all;
    }();
    return names;
}

} // namespace

std::string KeyName(KeyCode key) {
    const auto found = Names().find(key);
    return found == Names().end() ? std::to_string(static_cast<int>(key)) : found->second;
}

std::optional<KeyCode> ParseKey(std::string_view name) {
    // The match is exact, case included, and the digits that `KeyName` returns for an unnamed code
    // do not parse back.
    for (const auto& [key, keyName] : Names())
        if (keyName == name) return key;
    return std::nullopt;
}

void Codec<KeyCode>::Read(const Json& json, KeyCode& value, const ReadContext&) {
    // A number is taken as it stands, whether or not the code has a name; an unknown name leaves
    // `key` empty and throws below.
    const std::optional<KeyCode> key =
        json.IsString() ? ParseKey(json.AsString()) : static_cast<KeyCode>(FromJson<int>(json));
    if (!key) throw ContentError("there is no key " + json.Dump());
    value = *key;
}

Json Codec<KeyCode>::Write(const KeyCode& value) {
    // As a number, a code without a name can be read back too.
    return static_cast<int>(value);
}

} // namespace engine
