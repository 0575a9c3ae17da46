#pragma once

#include "core/Json.h"

// Turns content as written into plain trees: no constants, parameters, inheritance or repetition left.
namespace engine {

/// Replaces each "$name" by the parameter or, failing that, the constant of that name.
core::Json Substitute(const core::Json& json, const core::Json& parameters = {});

/// One object as written, such as a scene's or a prefab's root. Throws `ContentError`.
core::Json ExpandObject(const core::Json& source);

/// True for a key that names a component rather than a property of the object.
inline bool IsComponentKey(std::string_view key) {
    return !key.empty() && key[0] >= 'A' && key[0] <= 'Z';
}

} // namespace engine
