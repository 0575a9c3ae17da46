#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace core {

/// Malformed JSON text, or a value of another kind than was asked for.
class JsonError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A JSON value whose objects keep their order. It spares the rest of the program the JSON library's header.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(float value); ///< Keeps the short decimal form: 0.1f is written as 0.1.
    Json(double value);
    Json(std::int64_t value);
    Json(std::uint64_t value);
    Json(const char* value);
    Json(std::string_view value);
    Json(std::string value);
    Json(Array value);
    Json(Object value);

    template <std::integral Integer>
    Json(Integer value) : Json(static_cast<std::int64_t>(value)) {}

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    /// Throws `JsonError` naming the line and column.
    static Json Parse(std::string_view text);

    /// One line, or indented by that many blanks.
    std::string Dump(int indent = -1) const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsInteger() const;
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(value); }
    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsArray() const { return std::holds_alternative<Array>(value); }
    bool IsObject() const { return std::holds_alternative<Object>(value); }

    // Each throws `JsonError` for a value of another kind. Whole numbers in floating form count as integers.
    bool AsBool() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    std::int64_t AsInt() const;
    std::uint64_t AsUnsigned() const;
    const std::string& AsString() const;

    /// The elements; null counts as an empty array. A temporary gives its elements away, so that a loop over the
    /// list of a value that a call returned holds no reference into freed memory.
    const Array& Items() const&;
    Array& Items() &;
    Array Items() &&;

    /// The members; null counts as an empty object. A temporary gives them away, as with `Items`.
    const Object& Members() const&;
    Object& Members() &;
    Object Members() &&;

    /// The member, or a null pointer when there is none or this is no object.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);

    /// The member, or null when there is none or this is no object.
    const Json& operator[](std::string_view key) const;

    /// Adds or replaces a member and returns this object.
    Json& Set(std::string_view key, Json member);

    /// Removes a member and returns it; null when there was none.
    Json Take(std::string_view key);

    /// Lays `patch` over this value: objects merge member by member, anything else replaces.
    void Merge(const Json& patch);

    /// Numbers compare by value, whatever their form.
    bool operator==(const Json& other) const;

private:
    [[noreturn]] void Expected(std::string_view kind) const;

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> value;
};

/// Makes test failures readable.
void PrintTo(const Json& json, std::ostream* out);

} // namespace core
