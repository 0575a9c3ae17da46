/*
 * Turns the creation record into bytes and back. Both directions go through the same fields in the
 * same order, and a flag after the rotation tells the reader whether an argument list follows, so
 * one side cannot change without the other.
 */
#include "network/InstantiateContainer.h"

#include "core/Log.h"

namespace network {

void InstantiateContainer::Serialize(NetDataWriter& writer) const {
    WireWriter wire(writer);
    wire(MainObjectName, Resources, Position, Rotation, !Data.empty());
    if (!Data.empty()) Serializers::WriteValues(writer, Data, "");
}

void InstantiateContainer::Deserialize(NetDataReader& reader) {
    bool hasData = false;
    WireReader wire(reader);
    wire(MainObjectName, Resources, Position, Rotation, hasData);
    // Without the flag no count byte was written, so none may be read here. Absent items keep
    // their place as empty values.
    Data = Arguments(hasData ? reader.GetByte() : 0);
    for (std::any& item : Data) {
        if (!reader.GetBool()) continue;
        const std::uint16_t id = reader.GetUShort();
        const Serializers::Reader read = Serializers::NetworkDeserializers(id);
        // Its length is unknown, so the items after it cannot be found either.
        if (!read) return core::Log::Error("[InstantiateContainer] Not found deserializer for code {}", id);
        item = read(reader);
    }
}

} // namespace network
