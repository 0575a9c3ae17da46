#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "network/Arguments.h"
#include "protocol/Wire.h"

#include <functional>
#include <optional>
#include <typeindex>

// With these, a record's `Fields` list may name vectors, rotations, colours and matrices.
namespace protocol {

template <int Length>
struct WireForm<glm::vec<Length, float>> {
    static void Fields(auto& wire, auto& self) {
        for (int i = 0; i < Length; ++i) wire(self[i]);
    }
};

template <>
struct WireForm<core::Quat> {
    static void Fields(auto& wire, auto& self) { wire(self.x, self.y, self.z, self.w); }
};

template <>
struct WireForm<core::Color> {
    static void Fields(auto& wire, auto& self) { wire(self.R, self.G, self.B, self.A); }
};

template <>
struct WireForm<core::Mat4> {
    static void Fields(auto& wire, auto& self) { wire(self[0], self[1], self[2], self[3]); }
};

} // namespace protocol

namespace network {

using namespace protocol;

/// A colour of one byte a channel.
struct Color32 {
    std::uint8_t R = 0, G = 0, B = 0, A = 0;

    static void Fields(auto& wire, auto& self) { wire(self.R, self.G, self.B, self.A); }
    bool operator==(const Color32&) const = default;
};

/// The types that remote calls and instantiation data can carry, each under a 16-bit ID. Any thread may use it.
///
/// Built in, each also as a `std::vector`: the integers of 8 to 64 bits, float, double, char16_t, std::string, bool,
/// Vec2, Vec3, Vec4, Quat, Color, Color32 and Mat4.
namespace Serializers {

using Writer = std::function<void(const std::any&, NetDataWriter&)>;
using Reader = std::function<std::any(NetDataReader&)>;
/// Reads a value over the one that `value` holds, reusing its room when it holds one of the same type.
using Refill = void (*)(NetDataReader& reader, std::any& value);

/// The first registration of a type or an ID wins; a later one is logged.
void Register(std::uint16_t id, const std::type_info& type, Writer writer, Reader reader, Refill refill = nullptr);

template <class T>
void RefillAs(NetDataReader& reader, std::any& value) {
    if (T* held = std::any_cast<T>(&value))
        DeserializeInto(reader, *held);
    else
        value = Deserialize<T>(reader);
}

/// Registers a type that `protocol::Serialize` can write.
template <class T>
void Register(std::uint16_t id) {
    Register(
        id, typeid(T),
        [](const std::any& value, NetDataWriter& writer) { Serialize(writer, std::any_cast<const T&>(value)); },
        [](NetDataReader& reader) { return std::any(Deserialize<T>(reader)); }, &RefillAs<T>);
}

/// IDs 0 to 39.
void RegisterBuiltIn();
void Clear();

std::optional<std::uint16_t> NetworkObjectToID(std::type_index type);
std::optional<std::type_index> NetworkIDToObject(std::uint16_t id);
/// Each gives an empty function for what is not registered.
Writer NetworkSerializers(std::type_index type);
Reader NetworkDeserializers(std::uint16_t id);

/// Reads the value of type `id` into `value`, reusing what it holds where the type allows. False, reading nothing,
/// when the ID is not registered; what the reader throws goes to the caller.
bool ReadValue(std::uint16_t id, NetDataReader& reader, std::any& value);

/// Whether the value can be sent; if not, that is logged, followed by `context`.
bool CheckSendable(const std::any& value, std::string_view context);

/// A one-byte count, then each value as a presence flag, its ID and its bytes. One that cannot be sent goes as absent.
void WriteValues(NetDataWriter& writer, const Arguments& values, std::string_view context);

} // namespace Serializers

namespace VelmoraNetworkBackground {

constexpr std::uint16_t FirstGameSerializerID = 0xFF00;

/// Registers a game type as 0xFF00 + `index`: a copyable record with a `Fields` list or with `Serialize` and
/// `Deserialize`, or a `std::vector` of one. Its copies are written on the network thread.
template <class T>
void RegisterSerializerAndDeserializer(std::uint8_t index) {
    Serializers::Register<T>(FirstGameSerializerID + index);
}

/// The same with a writer and a reader of the caller's own.
inline void RegisterSerializerAndDeserializer(std::uint8_t index, const std::type_info& type,
                                              Serializers::Writer writer, Serializers::Reader reader) {
    Serializers::Register(FirstGameSerializerID + index, type, std::move(writer), std::move(reader));
}

} // namespace VelmoraNetworkBackground
} // namespace network
