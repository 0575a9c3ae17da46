#pragma once

#include <cstdint>
#include <string>

namespace support {

/// A profile container in the older MS-NRBF form, with a block "Other" and then `record` as the save record.
inline std::string OlderContainerFile(const std::string& record, const std::string& rootClass = "DataContainer") {
    const auto byte = [](int value) { return std::string(1, static_cast<char>(value)); };
    const auto int32 = [](std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    const auto text = [&](const std::string& value) { return byte(static_cast<int>(value.size())) + value; };
    const auto reference = [&](int id) { return byte(9) + int32(id); };
    const auto bytes = [&](int id, const std::string& data) {
        return byte(15) + int32(id) + int32(static_cast<int>(data.size())) + byte(2) + data;
    };
    const std::string library = int32(2);

    std::string file = byte(0) + int32(1) + int32(-1) + int32(1) + int32(0);
    file += byte(12) + library + text("Game, Version=0.0.0.0");
    // The root: an array member by reference, and a 64-bit number in place.
    file += byte(5) + int32(1) + text(rootClass) + int32(2) + text("SavedData") + text("PlayedTime") + byte(4) +
            byte(0) + text("DataNamed[]") + library + byte(9) + library + reference(3) + int32(5000) + int32(0);
    file += byte(7) + int32(3) + byte(0) + int32(1) + int32(3) + byte(4) + text("DataNamed") + library + reference(4) +
            byte(10) + reference(5);
    // The first entry describes its class, and the second refers to that description.
    file += byte(5) + int32(4) + text("DataNamed") + int32(2) + text("Token") + text("Data") + byte(1) + byte(7) +
            byte(2) + library + byte(6) + int32(6) + text("Other") + reference(7);
    file += byte(1) + int32(5) + int32(4) + byte(6) + int32(8) + text("SaveController") + reference(9);
    return file + bytes(7, "abc") + bytes(9, record) + byte(11);
}

} // namespace support
