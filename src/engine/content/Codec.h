#pragma once

#include "core/Color.h"
#include "core/Enum.h"
#include "core/Json.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "engine/content/ContentError.h"

#include <fmt/core.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

using namespace core;

class Component;
class SceneObject;
class CloneMap;

/// The circumstances in which a value is read.
struct ReadContext {
    /// The object whose field this is; links are looked up from here.
    SceneObject* Object = nullptr;
    /// For stored data rather than content: unknown members are skipped and null leaves a value as it is.
    bool Lenient = false;
    /// For the player's own stored data, with `Lenient`: a member that cannot be read keeps its default, an item of a
    /// list that cannot be read is left out, a number is brought within its type's range, and each such repair gets a
    /// line here, with where it was. Data from a peer is refused instead.
    std::vector<std::string>* Repairs = nullptr;

    bool Repairing() const { return Lenient && Repairs; }
};

/// How a field's type is written in JSON. A specialisation has `Read(json, value, context)` and `Write(value)`, and
/// `Relink(value, map)` when the value holds handles that must follow a cloned tree.
template <class T>
struct Codec;

template <class T>
void Relink(T& value, const CloneMap& map) {
    if constexpr (requires { Codec<T>::Relink(value, map); }) Codec<T>::Relink(value, map);
}

/// The value as JSON; enumerations are written as numbers.
template <class T>
Json ToJson(const T& value) {
    return Codec<T>::Write(value);
}

/// Reads stored data leniently over a default value, field by field; `repairs` gets a line for each field that could
/// not be read as it stood. Throws `std::runtime_error` only when the whole value is of the wrong kind.
template <class T>
T FromJson(const Json& json, std::vector<std::string>* repairs = nullptr) {
    T value{};
    Codec<T>::Read(json, value, {.Lenient = true, .Repairs = repairs});
    return value;
}

/// A set of layers. In content: a list of layer numbers, or `{"except": [...]}`.
struct LayerMask {
    std::uint32_t Bits = ~0u;

    static constexpr LayerMask Only(int layer) { return {1u << (layer & 31)}; }
    constexpr LayerMask Without(int layer) const { return {Bits & ~Only(layer).Bits}; }
    constexpr bool Contains(int layer) const { return (Bits & Only(layer).Bits) != 0; }
};

#define VELMORA_DECLARE_CODEC(Type)                                                                                    \
    template <>                                                                                                        \
    struct Codec<Type> {                                                                                               \
        static void Read(const Json& json, Type& value, const ReadContext& context);                                   \
        static Json Write(const Type& value);                                                                          \
    }

VELMORA_DECLARE_CODEC(bool);
VELMORA_DECLARE_CODEC(float);
VELMORA_DECLARE_CODEC(double);
VELMORA_DECLARE_CODEC(std::string);
VELMORA_DECLARE_CODEC(Json);
VELMORA_DECLARE_CODEC(Vec2);  ///< [x, y], or one number for both.
VELMORA_DECLARE_CODEC(Vec3);  ///< [x, y, z], or one number for all.
VELMORA_DECLARE_CODEC(Vec4);  ///< [x, y, z, w], or one number for all.
VELMORA_DECLARE_CODEC(Quat);  ///< Euler angles [x, y, z], or one number for the yaw.
VELMORA_DECLARE_CODEC(Color); ///< "#rrggbb", "#rrggbbaa" or [colour, alpha].
VELMORA_DECLARE_CODEC(LayerMask);

namespace detail {
std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max);
/// Any number, brought within the range and noted when that changed it.
std::int64_t ReadClamped(const Json& json, std::int64_t min, std::int64_t max, const ReadContext& context);
/// Notes a lenient repair, when the reader keeps a list of them.
void Repaired(const ReadContext& context, std::string what);
[[noreturn]] void UnknownEnumName(const Json& json, const std::array<std::string_view, 32>& names);
TrackedId ReadLink(const Json& json, const ReadContext& context, bool (*accepts)(const Tracked&),
                   const std::type_info& type);
Json WriteLink(TrackedId id);
Tracked* Relinked(TrackedId id, const CloneMap& map);
} // namespace detail

template <std::integral T>
struct Codec<T> {
    static void Read(const Json& json, T& value, const ReadContext& context) {
        constexpr auto min = std::numeric_limits<T>::min();
        constexpr auto max = std::numeric_limits<T>::max();
        if constexpr (std::same_as<T, std::uint64_t>)
            value = json.AsUnsigned();
        else if (context.Repairing() && json.IsNumber())
            value = static_cast<T>(detail::ReadClamped(json, min, max, context));
        else
            value = static_cast<T>(detail::ReadInteger(json, min, max));
    }
    static Json Write(T value) { return value; }
};

/// By name or by number.
template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
    using Number = std::underlying_type_t<T>;

    static void Read(const Json& json, T& value, const ReadContext& context) {
        if (json.IsString()) {
            const std::optional<T> named = ParseEnum<T>(json.AsString());
            if (!named) detail::UnknownEnumName(json, core::detail::EnumNames<T>);
            value = *named;
            return;
        }
        Number number{};
        Codec<Number>::Read(json, number, context);
        value = static_cast<T>(number);
    }
    static Json Write(T value) { return static_cast<Number>(value); }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& json, std::vector<T>& values, const ReadContext& context) {
        values.clear();
        for (const Json& item : json.Items()) {
            T value{};
            try {
                if (!context.Lenient || !item.IsNull()) Codec<T>::Read(item, value, context);
            } catch (const std::exception& error) {
                if (!context.Repairing()) throw ContentError("item " + std::to_string(values.size()), error);
                detail::Repaired(context, std::string("an item was left out: ") + error.what());
                continue;
            }
            values.push_back(std::move(value));
        }
    }
    static Json Write(const std::vector<T>& values) {
        Json::Array items;
        for (const T& value : values) items.push_back(Codec<T>::Write(value));
        return items;
    }
    static void Relink(std::vector<T>& values, const CloneMap& map) requires requires(T& value) {
        Codec<T>::Relink(value, map);
    }
    {
        for (T& value : values) Codec<T>::Relink(value, map);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Json& json, std::optional<T>& value, const ReadContext& context) {
        value.reset();
        if (!json.IsNull()) Codec<T>::Read(json, value.emplace(), context);
    }
    static Json Write(const std::optional<T>& value) { return value ? Codec<T>::Write(*value) : Json(); }
    static void Relink(std::optional<T>& value, const CloneMap& map) {
        if (value) engine::Relink(*value, map);
    }
};

/// Values by name, in the order written: a JSON object.
template <class T>
using Named = std::vector<std::pair<std::string, T>>;

template <class T>
struct Codec<Named<T>> {
    static void Read(const Json& json, Named<T>& values, const ReadContext& context) {
        values.clear();
        for (const auto& member : json.Members())
            Within(member.first,
                   [&] { Codec<T>::Read(member.second, values.emplace_back(member.first, T{}).second, context); });
    }
    static Json Write(const Named<T>& values) {
        Json::Object members;
        for (const auto& [name, value] : values) members.emplace_back(name, Codec<T>::Write(value));
        return members;
    }
    static void Relink(Named<T>& values, const CloneMap& map) {
        for (auto& entry : values) engine::Relink(entry.second, map);
    }
};

/// A JSON object; keys that are not texts are written as their JSON, such as "32" for a number.
template <class K, class V>
struct Codec<std::map<K, V>> {
    static void Read(const Json& json, std::map<K, V>& values, const ReadContext& context) {
        values.clear();
        for (const auto& [text, member] : json.Members()) {
            try {
                K key{};
                if constexpr (std::same_as<K, std::string>)
                    key = text;
                else
                    Codec<K>::Read(Json::Parse(text), key, context);
                V value{};
                Codec<V>::Read(member, value, context);
                values[key] = std::move(value);
            } catch (const std::exception& error) {
                if (!context.Repairing()) throw ContentError(text, error);
                detail::Repaired(context, fmt::format("{} was left out: {}", text, error.what()));
            }
        }
    }
    static Json Write(const std::map<K, V>& values) {
        Json::Object members;
        for (const auto& [key, value] : values) {
            if constexpr (std::same_as<K, std::string>)
                members.emplace_back(key, Codec<V>::Write(value));
            else
                members.emplace_back(Codec<K>::Write(key).Dump(), Codec<V>::Write(value));
        }
        return members;
    }
};

/// A link to an object or to one of its components: "Title", "Panel/Title", ".", ".." or "@Prefab" (docs/content.md).
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& json, Ref<T>& value, const ReadContext& context) {
        const auto accepts = [](const Tracked& candidate) { return dynamic_cast<const T*>(&candidate) != nullptr; };
        value = static_cast<T*>(Tracked::Find(detail::ReadLink(json, context, accepts, typeid(T))));
    }
    static Json Write(const Ref<T>& value) { return detail::WriteLink(value.Id()); }
    static void Relink(Ref<T>& value, const CloneMap& map) {
        value = static_cast<T*>(detail::Relinked(value.Id(), map));
    }
};

} // namespace engine
