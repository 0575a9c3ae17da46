/*
 * Converts between an account's stored bytes and a list of blocks found by token. Read tells the
 * older form from JSON, whose blocks are in Base64, and Write gives only JSON, so an older
 * container changes form when it is next written.
 */
#include "game/profile/DataContainer.h"

#include "game/framework/Virtual.h"
#include "game/profile/OlderContainer.h"

namespace game {

DataContainer DataContainer::Read(ByteView bytes) {
    if (IsOlderContainer(bytes)) return ReadOlderContainer(bytes);
    const Json json = Virtual::Deserialize<Json>(bytes);
    if (!json.IsObject()) throw std::runtime_error("the container is no JSON object");
    DataContainer container;
    // A null list stays absent, whereas an empty one becomes present and empty.
    if (!json["SavedData"].IsNull()) container.SavedData.emplace();
    for (const Json& entry : json["SavedData"].Items()) {
        const auto text = [&](std::string_view key) { return entry[key].IsNull() ? "" : entry[key].AsString(); };
        std::optional<Bytes> data = FromBase64(text("Data"));
        // One bad block rejects the whole container, so the caller never gets a part of it.
        if (!data) throw std::runtime_error("a block of the container is not Base64");
        container.SavedData->push_back({text("Token"), std::move(*data)});
    }
    return container;
}

Bytes DataContainer::Write() const {
    Json entries;
    if (SavedData) {
        entries = Json::Array();
        for (const DataNamed& entry : *SavedData)
            entries.Items().push_back(Json::Object{{"Token", entry.Token}, {"Data", ToBase64(entry.Data)}});
    }
    return Virtual::Serialize(Json(Json::Object{{"SavedData", std::move(entries)}}));
}

void DataContainer::UpdateData(std::string_view token, Bytes data) {
    if (!SavedData) SavedData.emplace();
    for (DataNamed& entry : *SavedData) {
        if (entry.Token != token) continue;
        // Replacing in place keeps the block's position and avoids a second entry with the same
        // token, which GetData would never reach.
        entry.Data = std::move(data);
        return;
    }
    SavedData->push_back({std::string(token), std::move(data)});
}

std::optional<Bytes> DataContainer::GetData(std::string_view token) {
    if (!SavedData) {
        // The lookup changes the container: the loop below needs a list, and Write then stores an
        // empty array.
        SavedData.emplace();
        Log::Info("NativeController has no data {}", token);
    }
    for (const DataNamed& entry : *SavedData) {
        if (entry.Token != token) continue;
        Log::Info("NativeController has data {}", token);
        return entry.Data;
    }
    return std::nullopt;
}

} // namespace game
