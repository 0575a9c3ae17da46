#pragma once

#include "engine/render/internal/Shapes.h"

namespace engine {

/// One entry of a model's recipe. Its keys are taken out as they are read, so that what is left is a mistake.
class Part {
public:
    explicit Part(Json json) : json(std::move(json)) {}

    bool Has(std::string_view key) const { return json.Find(key) != nullptr; }

    template <class T>
    T Take(std::string_view key, T value = {}) {
        if (const Json member = json.Take(key); !member.IsNull())
            Within(key, [&] { Codec<T>::Read(member, value, {}); });
        return value;
    }

    /// The same, and throws for a value outside the range.
    template <class T>
    T Take(std::string_view key, T value, T min, T max) {
        value = Take(key, value);
        if (value < min || value > max) throw ContentError(std::string(key) + ": out of range");
        return value;
    }

    /// Throws for a key that nothing has taken.
    void Close() const {
        if (!json.Members().empty()) throw ContentError("unknown key \"" + json.Members().front().first + "\"");
    }

    const Json& Rest() const { return json; }

private:
    Json json;
};

/// A primitive as it is seen, and as it is collided with where that differs.
struct Primitive {
    Shape Seen;
    std::optional<Shape> Solid;
};

/// Builds the primitive that the part names. Throws when it names none.
Primitive ReadPrimitive(Part& part, float bevel);

/// The height field of a `terrain` part.
Shape ReadHeightField(Part& part);

/// The boxes, as parts, that make up a `wall` with its openings.
Json ReadWall(Part& part);

} // namespace engine
