/*
 * Keeps the table that ties a C++ type to its wire ID and to the functions that write and read it.
 * Sending goes from type to ID and writer, receiving from ID to reader or refill. All access goes
 * through one lock, held only while the table is searched or changed, so the functions themselves
 * run outside it.
 */
#include "network/Serializers.h"

#include "core/Log.h"
#include "core/Text.h"
#include "network/internal/Shared.h"

#include <unordered_map>

namespace network::Serializers {
namespace {

struct Registry {
    std::unordered_map<std::type_index, std::uint16_t> ObjectToID;
    std::unordered_map<std::uint16_t, std::type_index> IDToObject;
    std::unordered_map<std::type_index, Writer> Writers;
    std::unordered_map<std::uint16_t, Reader> Readers;
    // Holds an entry only for types registered with a refill; ReadValue uses the plain reader for
    // the rest.
    std::unordered_map<std::uint16_t, Refill> Refills;
};

Shared<Registry>& TheRegistry() {
    static auto* registry = new Shared<Registry>; // Never destroyed: the network thread may outlive `main`.
    return *registry;
}

// Returns a copy made under the lock. The caller can therefore run a writer or reader without
// holding it, even if Clear empties the table meanwhile.
template <class Map>
std::optional<typename Map::mapped_type> Lookup(Map Registry::*map, const typename Map::key_type& key) {
    const auto registry = TheRegistry().Lock();
    const auto found = ((*registry).*map).find(key);
    if (found == ((*registry).*map).end()) return std::nullopt;
    return found->second;
}

/// Each type takes an even ID, and its list the next.
template <class... T>
void RegisterWithLists() {
    // The comma fold runs left to right, which fixes the IDs: std::uint8_t gets 0 and its list 1,
    // std::int8_t 2 and 3, and so on to Mat4 with 38 and 39. They go on the wire, so inserting or
    // moving a type shifts all that follow.
    std::uint16_t id = 0;
    ((Register<T>(id++), Register<std::vector<T>>(id++)), ...);
}

} // namespace

void Register(std::uint16_t id, const std::type_info& type, Writer writer, Reader reader, Refill refill) {
    const auto check = [](bool added, const std::string& key, const char* map) {
        if (!added)
            core::Log::Error("VelmoraNetwork RegisterSerializerAndDeserializer Error. {} in {} already Exists.", key,
                             map);
    };
    const std::string typeKey = "objectType=" + core::TypeName(type);
    const std::string idKey = "ID=" + std::to_string(id);
    const auto registry = TheRegistry().Lock();
    // emplace never overwrites, and each map is filled on its own. Registering std::int32_t, built
    // in as 8, again under 0xFF00 logs two errors and leaves its writing ID at 8, yet adds a
    // reader for 0xFF00.
    check(registry->ObjectToID.emplace(type, id).second, typeKey, "networkObjectToID");
    check(registry->IDToObject.emplace(id, type).second, idKey, "networkIDToObject");
    check(registry->Writers.emplace(type, std::move(writer)).second, typeKey, "networkSerializers");
    const bool readerAdded = registry->Readers.emplace(id, std::move(reader)).second;
    check(readerAdded, idKey, "networkDeserializers");
    // Added only together with its own reader, so a rejected registration cannot pair its refill
    // with the reader of another type.
    if (readerAdded && refill) registry->Refills.emplace(id, refill);
}

void RegisterBuiltIn() {
    using namespace core;
    RegisterWithLists<std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t,
                      std::uint64_t, float, double, char16_t, std::string, bool, Vec2, Vec3, Vec4, Quat, Color, Color32,
                      Mat4>();
}

void Clear() {
    TheRegistry().Set({});
}

std::optional<std::uint16_t> NetworkObjectToID(std::type_index type) {
    return Lookup(&Registry::ObjectToID, type);
}

std::optional<std::type_index> NetworkIDToObject(std::uint16_t id) {
    return Lookup(&Registry::IDToObject, id);
}

Writer NetworkSerializers(std::type_index type) {
    return Lookup(&Registry::Writers, type).value_or(nullptr);
}

Reader NetworkDeserializers(std::uint16_t id) {
    return Lookup(&Registry::Readers, id).value_or(nullptr);
}

bool ReadValue(std::uint16_t id, NetDataReader& reader, std::any& value) {
    if (const std::optional<Refill> refill = Lookup(&Registry::Refills, id)) {
        (*refill)(reader, value);
        return true;
    }
    const Reader read = NetworkDeserializers(id);
    if (!read) return false;
    value = read(reader);
    return true;
}

bool CheckSendable(const std::any& value, std::string_view context) {
    if (NetworkObjectToID(value.type())) return true;
    core::Log::Error("Trying to serialize object {} but there is no serializer for it.{}", core::TypeName(value.type()),
                     context);
    return false;
}

void WriteValues(NetDataWriter& writer, const Arguments& values, std::string_view context) {
    // The count is one byte, so 300 values give 44. The loop below is cut to the same number,
    // which keeps the count equal to the items that follow it.
    const auto count = static_cast<std::uint8_t>(values.size());
    writer.Put(count);
    for (const std::any& value : std::span(values).first(count)) {
        // An empty value is caught by the first test and goes as absent without an error line;
        // only a value of an unregistered type is logged.
        const bool present = value.has_value() && CheckSendable(value, context);
        writer.Put(present);
        if (!present) continue;
        writer.Put(NetworkObjectToID(value.type()).value());
        NetworkSerializers(value.type())(value, writer);
    }
}

} // namespace network::Serializers
