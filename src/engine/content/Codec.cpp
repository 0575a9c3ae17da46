/*
 * Converts the engine's basic value types from and to JSON, with a Read and a Write for each.
 * Input of the wrong shape is refused with a ContentError. Some numbers that are merely out of
 * range are instead brought to the nearest limit, with a note in the context's list of repairs.
 * Several types accept a short form when read but are written in one fixed form, so a file may
 * look different after a round trip.
 */
#include "engine/content/Codec.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class Vector>
Vector ReadVector(const Json& json) {
    // A lone number fills every component: 2 is read as (2, 2, 2) for a Vec3. An array must have
    // exactly as many items as the vector.
    if (json.IsNumber()) return Vector(json.AsFloat());
    if (!json.IsArray() || std::ssize(json.Items()) != Vector::length())
        throw ContentError(fmt::format("expected {} numbers, found {:.60}", Vector::length(), json.Dump()));
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = json.Items()[i].AsFloat();
    return vector;
}

template <class Vector>
Json WriteVector(const Vector& vector) {
    Json::Array items;
    for (int i = 0; i < Vector::length(); ++i) items.emplace_back(vector[i]);
    return items;
}

std::uint32_t ReadLayers(const Json& json) {
    std::uint32_t bits = 0;
    // Layers 0 and 3 give the bits 1 and 8, so 9; a layer named twice changes nothing. The limit
    // of 31 keeps the shift within the 32 bits.
    for (const Json& layer : json.Items()) bits |= 1u << detail::ReadInteger(layer, 0, 31);
    return bits;
}

} // namespace

// Both limits are allowed values; anything beyond them throws, unlike in ReadClamped.
std::int64_t detail::ReadInteger(const Json& json, std::int64_t min, std::int64_t max) {
    const std::int64_t value = json.AsInt();
    if (value < min || value > max) throw ContentError(fmt::format("{} is not between {} and {}", value, min, max));
    return value;
}

std::int64_t detail::ReadClamped(const Json& json, std::int64_t min, std::int64_t max, const ReadContext& context) {
    const double number = json.AsDouble();
    if (std::isnan(number)) throw ContentError("expected a number, found NaN");
    // Within these bounds the value fits an std::int64_t, and comparing it as an integer keeps the
    // low digits that a double loses above 2^53.
    if (json.IsInteger() && number >= -0x1p62 && number <= 0x1p62) {
        const std::int64_t exact = json.AsInt();
        const std::int64_t clamped = std::clamp(exact, min, max);
        if (clamped != exact) Repaired(context, fmt::format("{} was brought to {}", exact, clamped));
        return clamped;
    }
    const double whole = std::trunc(number);
    // The limits are tested before the cast, because casting a double that does not fit is
    // undefined. The largest 64-bit integer rounds up to 2^63 as a double, and >= catches that
    // value too.
    const std::int64_t clamped = whole <= static_cast<double>(min)   ? min
                                 : whole >= static_cast<double>(max) ? max
                                                                     : static_cast<std::int64_t>(whole);
    // Compares with the number as it was given, so a lost fraction is noted as well: 2.7 becomes
    // 2, and -2.7 becomes -2.
    if (static_cast<double>(clamped) != number) Repaired(context, fmt::format("{} was brought to {}", number, clamped));
    return clamped;
}

void detail::Repaired(const ReadContext& context, std::string what) {
    // Without a list the note is dropped, though the caller still goes on with the changed value.
    if (context.Repairs) context.Repairs->push_back(": " + what);
}

// Always throws. Empty entries in the table are numbers without a name, and are left out of the
// message.
void detail::UnknownEnumName(const Json& json, const std::array<std::string_view, 32>& names) {
    std::string choices;
    for (std::string_view name : names)
        if (!name.empty()) choices.append(choices.empty() ? "" : ", ").append(name);
    throw ContentError(fmt::format("{} is none of {}", json.Dump(), choices));
}

void Codec<bool>::Read(const Json& json, bool& value, const ReadContext&) {
    value = json.AsBool();
}

Json Codec<bool>::Write(const bool& value) {
    return value;
}

void Codec<float>::Read(const Json& json, float& value, const ReadContext& context) {
    const double number = json.AsDouble();
    constexpr double largest = std::numeric_limits<float>::max();
    // The shortest text of the largest float reads back a little above it: within half a step it is that value.
    constexpr double overflow = largest + 0x1p103;
    if (std::isnan(number)) throw ContentError("expected a number, found NaN");
    const bool tooLarge = std::abs(number) >= overflow;
    if (tooLarge && !context.Repairing())
        throw ContentError(fmt::format("{} is too large for a single-precision number", number));
    // A number between the largest float and the overflow bound is lowered without a note:
    // 3.4028235e38 is such a case. The clamp also keeps the cast in range.
    value = static_cast<float>(std::clamp(number, -largest, largest));
    if (tooLarge) detail::Repaired(context, fmt::format("{} was brought to {}", number, value));
}

Json Codec<float>::Write(const float& value) {
    // JSON has no infinity: it would be written as null, and read back as nothing.
    constexpr float largest = std::numeric_limits<float>::max();
    // The sign survives, so minus infinity is written as the lowest float.
    return std::isinf(value) ? std::copysign(largest, value) : value;
}

void Codec<double>::Read(const Json& json, double& value, const ReadContext&) {
    value = json.AsDouble();
}

Json Codec<double>::Write(const double& value) {
    constexpr double largest = std::numeric_limits<double>::max();
    return std::isinf(value) ? std::copysign(largest, value) : value;
}

void Codec<std::string>::Read(const Json& json, std::string& value, const ReadContext& context) {
    value = json.AsString();
    // A doubled dollar sign at the start stands for a single one: "$$price" is read as "$price".
    // Lenient reading leaves the text as it is.
    if (!context.Lenient && value.starts_with("$$")) value.erase(0, 1);
}

Json Codec<std::string>::Write(const std::string& value) {
    return value;
}

void Codec<Json>::Read(const Json& json, Json& value, const ReadContext&) {
    value = json;
}

Json Codec<Json>::Write(const Json& value) {
    return value;
}

void Codec<Vec2>::Read(const Json& json, Vec2& value, const ReadContext&) {
    value = ReadVector<Vec2>(json);
}

Json Codec<Vec2>::Write(const Vec2& value) {
    return WriteVector(value);
}

void Codec<Vec3>::Read(const Json& json, Vec3& value, const ReadContext&) {
    value = ReadVector<Vec3>(json);
}

Json Codec<Vec3>::Write(const Vec3& value) {
    return WriteVector(value);
}

void Codec<Vec4>::Read(const Json& json, Vec4& value, const ReadContext&) {
    value = ReadVector<Vec4>(json);
}

Json Codec<Vec4>::Write(const Vec4& value) {
    return WriteVector(value);
}

void Codec<Quat>::Read(const Json& json, Quat& value, const ReadContext&) {
    // A lone number is a turn about the Y axis: 90 means the angles (0, 90, 0).
    value = FromEuler(json.IsNumber() ? Vec3(0, json.AsFloat(), 0) : ReadVector<Vec3>(json));
}

Json Codec<Quat>::Write(const Quat& value) {
    // Different angles can describe the same rotation, so the three written here need not be the
    // three that were read.
    return WriteVector(ToEuler(value));
}

void Codec<Color>::Read(const Json& json, Color& value, const ReadContext& context) {
    // A pair is a colour and its opacity, as in ["#ff8800", 0.5]. The opacity is set last and so
    // replaces the one that the inner colour brought along.
    if (json.IsArray() && json.Items().size() == 2) {
        Read(json.Items()[0], value, context);
        value.A = json.Items()[1].AsFloat();
        return;
    }
    const std::optional<Color> color = json.IsString() ? Color::Parse(json.AsString()) : std::nullopt;
    if (!color) throw ContentError(fmt::format("expected a colour such as \"#ff8800\", found {:.60}", json.Dump()));
    value = *color;
}

Json Codec<Color>::Write(const Color& value) {
    return value.ToHex();
}

void Codec<LayerMask>::Read(const Json& json, LayerMask& value, const ReadContext&) {
    const Json* except = json.Find("except");
    // With "except" the mask is turned round: leaving out layer 2 sets the other 31 bits, and an
    // empty list there selects all layers.
    value.Bits = except ? ~ReadLayers(*except) : ReadLayers(json);
}

Json Codec<LayerMask>::Write(const LayerMask& value) {
    Json::Array layers;
    // Lists the layers that are in the mask, even if it was read through "except": a mask without
    // layer 2 is written as 31 numbers.
    for (int layer = 0; layer < 32; ++layer)
        if (value.Contains(layer)) layers.emplace_back(layer);
    return layers;
}

} // namespace engine
