/*
 * Holds JSON values in a variant and uses the nlohmann library only for text: `Builder` turns
 * parser events into a `Json`, and `ToLibrary` converts back for `Dump`. Numbers are kept as
 * signed, unsigned or floating, and the accessors convert between them where the value allows it.
 * Objects are lists of pairs in insertion order, so each lookup walks the list. An accessor that
 * meets the wrong kind throws a `JsonError` through `Expected`.
 */
#include "core/Json.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <ostream>

namespace core {
namespace {

using Library = nlohmann::ordered_json;

// Functions such as `ToLibrary` and `Merge` call themselves once per level, so this also bounds
// their recursion over parsed text.
constexpr std::size_t MaxDepth = 200;
// 2^53: up to here a double holds every whole number exactly.
constexpr double LargestExactInteger = 9007199254740992.0;

/// Builds a `Json` straight from the parser's events.
class Builder : public nlohmann::json_sax<Library> {
public:
    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object{}); }
    bool start_array(std::size_t) override { return Open(Json::Array{}); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        // The null is a placeholder that `Put` replaces when the member's value arrives.
        open.back().Members().emplace_back(std::move(name), nullptr);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        const std::string_view message = error.what();
        // The library's messages begin with an identifier in square brackets, which is cut off
        // here.
        throw JsonError(std::string(message.substr(message.find("] ") + 2)));
    }

    Json Result;

private:
    // A finished value goes to the innermost open container, or becomes the result when none is
    // open. For [1,{"a":2}], the list opens and takes 1, the object opens and its member "a" takes
    // 2; closing the object moves it into the list, and closing the list moves that into `Result`.
    bool Put(Json value) {
        if (open.empty())
            Result = std::move(value);
        else if (open.back().IsArray())
            open.back().Items().push_back(std::move(value));
        else
            open.back().Members().back().second = std::move(value);
        return true;
    }

    bool Open(Json container) {
        if (open.size() >= MaxDepth) throw JsonError("nested too deeply");
        open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        Json container = std::move(open.back());
        // The container has to leave the stack before `Put`, which would otherwise add it to
        // itself instead of to its parent.
        open.pop_back();
        return Put(std::move(container));
    }

    std::vector<Json> open;
};

Library ToLibrary(const Json& json) {
    if (json.IsNull()) return nullptr;
    if (json.IsBool()) return json.AsBool();
    // The double only decides the sign, so its rounding does no harm; the digits come from the
    // exact integer.
    if (json.IsInteger()) return json.AsDouble() < 0 ? Library(json.AsInt()) : Library(json.AsUnsigned());
    if (json.IsNumber()) return json.AsDouble();
    if (json.IsString()) return json.AsString();
    Library result = json.IsArray() ? Library::array() : Library::object();
    if (json.IsArray())
        for (const Json& item : json.Items()) result.push_back(ToLibrary(item));
    else
        for (const auto& [key, member] : json.Members()) result[key] = ToLibrary(member);
    return result;
}

// Widening 0.1f directly gives 0.10000000149011612. Going through the shortest text that
// identifies the float gives 0.1, which is also what gets printed.
double ShortestForm(float value) {
    char text[32];
    double result = value;
    std::from_chars(text, std::to_chars(std::begin(text), std::end(text), value).ptr, result);
    return result;
}

} // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : value(value) {}
Json::Json(float value) : value(ShortestForm(value)) {}
Json::Json(double value) : value(value) {}
Json::Json(std::int64_t value) : value(value) {}
Json::Json(const char* value) : value(std::string(value)) {}
Json::Json(std::string_view value) : value(std::string(value)) {}
Json::Json(std::string value) : value(std::move(value)) {}
Json::Json(Array value) : value(std::move(value)) {}
Json::Json(Object value) : value(std::move(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json::Json(std::uint64_t number) {
    // The unsigned form is only for numbers that the signed one cannot hold.
    if (std::in_range<std::int64_t>(number))
        value = static_cast<std::int64_t>(number);
    else
        value = number;
}

Json& Json::operator=(const Json& other) {
    return *this = Json(other); // `other` may be a part of this value.
}

Json Json::Parse(std::string_view text) {
    Builder builder;
    // Mistakes leave as exceptions thrown by the builder, so the returned flag is not needed.
    Library::sax_parse(text, &builder);
    return std::move(builder.Result);
}

std::string Json::Dump(int indent) const {
    // Text stays UTF-8 instead of being escaped to ASCII, and invalid bytes become the replacement
    // character where the library would otherwise throw.
    return ToLibrary(*this).dump(indent, ' ', false, Library::error_handler_t::replace);
}

bool Json::IsInteger() const {
    return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<std::uint64_t>(value);
}

bool Json::AsBool() const {
    if (!IsBool()) Expected("true or false");
    return std::get<bool>(value);
}

double Json::AsDouble() const {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return static_cast<double>(*number);
    if (const auto* number = std::get_if<std::uint64_t>(&value)) return static_cast<double>(*number);
    Expected("a number");
}

std::int64_t Json::AsInt() const {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    const auto* number = std::get_if<double>(&value);
    // 3.0 passes as 3, while 3.5, NaN and infinity are refused. So is a number stored as unsigned,
    // which is by construction too large for the signed type.
    if (!number || std::trunc(*number) != *number || std::abs(*number) > LargestExactInteger)
        Expected("a whole number");
    return static_cast<std::int64_t>(*number);
}

std::uint64_t Json::AsUnsigned() const {
    if (const auto* number = std::get_if<std::uint64_t>(&value)) return *number;
    // `AsInt` also refuses whatever is not a whole number, so 5.0 gives 5 and both -1 and 2.5
    // throw.
    if (AsInt() < 0) Expected("a number that is not negative");
    return static_cast<std::uint64_t>(AsInt());
}

const std::string& Json::AsString() const {
    if (!IsString()) Expected("a text");
    return std::get<std::string>(value);
}

// Null reads as an empty list and stays null; the overload for a changeable value below turns it
// into a list in place.
const Json::Array& Json::Items() const& {
    static const Array none;
    if (IsNull()) return none;
    if (!IsArray()) Expected("a list");
    return std::get<Array>(value);
}

Json::Array& Json::Items() & {
    if (IsNull()) value = Array{};
    if (!IsArray()) Expected("a list");
    return std::get<Array>(value);
}

// Returns by value, so the items outlive the temporary they came from. Inside, `Items()` picks the
// lvalue overload.
Json::Array Json::Items() && {
    return std::move(Items());
}

const Json::Object& Json::Members() const& {
    static const Object none;
    if (IsNull()) return none;
    if (!IsObject()) Expected("an object");
    return std::get<Object>(value);
}

Json::Object& Json::Members() & {
    if (IsNull()) value = Object{};
    if (!IsObject()) Expected("an object");
    return std::get<Object>(value);
}

Json::Object Json::Members() && {
    return std::move(Members());
}

// A value that is no object has no members, so this gives null instead of throwing. The pointer
// holds only until the member list changes.
const Json* Json::Find(std::string_view key) const {
    if (IsObject())
        for (const auto& [name, member] : Members())
            if (name == key) return &member;
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::operator[](std::string_view key) const {
    // One shared null stands for a missing member, so `json["a"]["b"]` needs no test in between.
    static const Json null;
    const Json* member = Find(key);
    return member ? *member : null;
}

// An existing member keeps its place and a new one goes to the end. Null becomes an object on the
// way; another kind throws.
Json& Json::Set(std::string_view key, Json member) {
    if (Json* existing = Find(key))
        *existing = std::move(member);
    else
        Members().emplace_back(key, std::move(member));
    return *this;
}

Json Json::Take(std::string_view key) {
    Json* member = Find(key);
    if (!member) return nullptr;
    // Moved out before the erase, which invalidates `member`. A missing key and a stored null both
    // give null.
    Json taken = std::move(*member);
    std::erase_if(Members(), [&](const auto& entry) { return entry.first == key; });
    return taken;
}

// Objects merge member by member and anything else is replaced: {"a":1,"b":{"c":2}} with
// {"b":{"d":3}} gives {"a":1,"b":{"c":2,"d":3}}. A null in the patch is stored as null and does
// not remove the member.
void Json::Merge(const Json& patch) {
    if (!IsObject() || !patch.IsObject()) {
        *this = patch;
        return;
    }
    for (const auto& [key, member] : patch.Members()) {
        if (Json* existing = Find(key))
            existing->Merge(member);
        else
            Members().emplace_back(key, member);
    }
}

bool Json::operator==(const Json& other) const {
    // Makes 1 equal to 1.0, which the variant would call different because the stored types
    // differ. Below, objects are equal only with their members in the same order.
    if (IsNumber() && other.IsNumber() && IsInteger() != other.IsInteger()) return AsDouble() == other.AsDouble();
    return value == other.value;
}

void Json::Expected(std::string_view kind) const {
    // At most 60 characters of the value are quoted, so a large document does not flood the
    // message.
    throw JsonError(fmt::format("expected {}, found {:.60}", kind, Dump()));
}

void PrintTo(const Json& json, std::ostream* out) {
    *out << json.Dump();
}

} // namespace core
