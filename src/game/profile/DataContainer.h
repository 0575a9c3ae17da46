#pragma once

#include "core/Bytes.h"
#include "game/Game.h"

namespace game {

/// One named block of a container.
struct DataNamed {
    std::string Token;
    Bytes Data;
};

/// What an account stores: named blocks of bytes. The save record is one of them.
struct DataContainer {
    /// Reads the older form or JSON. Throws `std::runtime_error` when the bytes are neither.
    static DataContainer Read(ByteView bytes);
    /// Always JSON.
    Bytes Write() const;

    void UpdateData(std::string_view token, Bytes data);
    std::optional<Bytes> GetData(std::string_view token);

    /// In order of first storage; absent in a new container.
    std::optional<std::vector<DataNamed>> SavedData;
};

} // namespace game
