#pragma once

#include "engine/scene/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A shared, unchanging resource read from content: a model, a material, a sound, a catalogue.
///
/// Its type is a record (it has `Describe`) with `static constexpr std::string_view Folder`, the folder of content/
/// that it lives in. An optional `void Finish()` runs once the fields are read, to check them or build from them, and
/// may throw. Register the type with `REGISTER_ASSET`. As a field it is written as a name, or as a recipe in place.
template <class T>
using Asset = std::shared_ptr<const T>;

/// What `Content` needs to know of an asset type.
struct AssetType {
    std::string_view Folder;
    std::shared_ptr<const void> (*Build)(const Json& recipe);
};

/// The index of content/. Everything is found by folder and name; a name never becomes a path. Main thread only.
///
/// In scenes/, prefabs/, catalogues/ and text/ a file is one resource named after the file. In every other folder a
/// file is an object of many named recipes. Subfolders only keep things tidy.
namespace Content {

/// Forgets everything and indexes these folders. A name in a later folder replaces the same name in an earlier one.
void Open(const std::vector<std::string>& roots);

/// A name is a resource's own, or "p/q" for the resource q whose file lies in the folder's subfolder p.
bool Has(std::string_view folder, std::string_view name);

/// The names in a folder, sorted.
std::vector<std::string> Names(std::string_view folder);

/// The resource as written, or null when there is none. Throws `ContentError` when its file is no valid JSON.
const Json* Source(std::string_view folder, std::string_view name);

/// The file that holds the resource, relative to its root, for messages.
std::string FileOf(std::string_view folder, std::string_view name);

/// Drops the cached assets that nothing uses any more.
void ReleaseUnused();

/// Loads every asset, prefab and scene, following every link, and returns the mistakes found. Needs a `World`.
std::vector<std::string> CheckAll();

namespace detail {
std::shared_ptr<const void> Load(const AssetType& type, std::string_view name);
std::shared_ptr<const void> Read(const AssetType& type, const Json& nameOrRecipe);
Json NameOf(const void* asset);
bool Register(const AssetType& type, std::string_view name);

template <class T>
std::shared_ptr<const void> Build(const Json& recipe) {
    auto asset = std::make_shared<T>();
    Codec<T>::Read(recipe, *asset, {});
    if constexpr (requires { asset->Finish(); }) asset->Finish();
    return asset;
}

template <class T>
inline constexpr AssetType TypeOf{T::Folder, &Build<T>};
} // namespace detail

/// The cached asset; null when no asset of this type has that name. Throws `ContentError` when it is broken.
template <class T>
Asset<T> Load(std::string_view name) {
    return std::static_pointer_cast<const T>(detail::Load(detail::TypeOf<T>, name));
}

/// An asset from a recipe that is not in the index.
template <class T>
Asset<T> Make(const Json& recipe) {
    return std::static_pointer_cast<const T>(detail::Read(detail::TypeOf<T>, recipe));
}

} // namespace Content

template <class T>
struct Codec<std::shared_ptr<const T>> {
    static void Read(const Json& json, Asset<T>& value, const ReadContext&) { value = Content::Make<T>(json); }
    static Json Write(const Asset<T>& value) { return Content::detail::NameOf(value.get()); }
};

} // namespace engine

/// Registers an asset type, in its .cpp file. Where several types share a folder, each resource names its `"type"`.
#define REGISTER_ASSET(Type)                                                                                           \
    [[maybe_unused]] static const bool registered##Type =                                                              \
        ::engine::Content::detail::Register(::engine::Content::detail::TypeOf<Type>, #Type)
