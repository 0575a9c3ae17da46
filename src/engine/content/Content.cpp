/*
 * Indexes the JSON files of the content roots by top folder and name, and builds shared assets
 * from them on demand. `Open` lists paths without parsing them; a folder's entries are made at its
 * first lookup, and a file that is one resource is parsed when `Source` first asks for it. Loading
 * runs through `Source`, `Cached` and `Build`, which resolves constants and `extends` before the
 * type's own reader takes over, and that reader may load further assets the same way. It all
 * shares one global index without locking, and pointers into it last until the next `Open`.
 */
#include "engine/content/Content.h"

#include "core/Files.h"
#include "core/Text.h"
#include "engine/content/internal/Expand.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scenes.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

namespace engine::Content {
namespace {

constexpr std::string_view Extension = ".json";
// Counts `extends` steps and nested asset builds together, since `Resolve` and `Build` both hold a
// `NestingGuard`.
constexpr int MaxNesting = 32;

struct SourceFile {
    std::string Root;
    std::string Path;

    Json Parse() const {
        return Within(Path, [&] { return Json::Parse(Files::Read(Root + "/" + Path).value_or("")); });
    }
};

struct Entry {
    SourceFile File;
    // Set at once for a recipe taken from a shared file; for a file that is one resource it stays
    // empty until `Source` parses it.
    std::optional<Json> Source;
};

struct Folder {
    // In the order of the roots given to `Open`, which `ReadEntries` relies on to let later roots
    // win.
    std::vector<SourceFile> Files;
    /// Filled from `Files` on first use.
    std::optional<std::map<std::string, Entry, std::less<>>> Entries;
};

struct Index {
    std::map<std::string, Folder, std::less<>> Folders;
    /// By type and by name, or by the text of a recipe written in place.
    std::map<std::pair<const AssetType*, std::string>, std::shared_ptr<const void>> Assets;
    int Nesting = 0;
};

Index& TheIndex() {
    static Index index;
    return index;
}

// Local to a function so that it exists whenever `Register` runs: that happens during static
// initialisation, whose order across source files is not fixed. It is kept outside `Index`, so
// `Open` does not forget the types.
std::vector<std::pair<const AssetType*, std::string_view>>& AssetTypes() {
    static std::vector<std::pair<const AssetType*, std::string_view>> types;
    return types;
}

bool HoldsOneResourceEach(std::string_view folder) {
    return folder == "scenes" || folder == "prefabs" || folder == "catalogues" || folder == "text";
}

// Names ignore subfolders, so prefabs/a/Door.json and prefabs/b/Door.json under one root clash and
// throw. The same name from another root replaces the earlier entry.
std::map<std::string, Entry, std::less<>> ReadEntries(std::string_view name, const Folder& folder) {
    std::map<std::string, Entry, std::less<>> entries;
    const auto add = [&](const std::string& key, Entry entry) {
        if (const auto other = entries.find(key); other != entries.end() && other->second.File.Root == entry.File.Root)
            throw ContentError(fmt::format("{}: \"{}\" is also in {}", entry.File.Path, key, other->second.File.Path));
        entries.insert_or_assign(key, std::move(entry));
    };
    for (const SourceFile& file : folder.Files) {
        if (HoldsOneResourceEach(name)) {
            // For "prefabs/ui/Panel.json" the last slash is at 10, so the name starts at 11 and
            // has 21 - 11 - 5 = 5 characters: "Panel".
            const std::size_t start = file.Path.rfind('/') + 1;
            add(file.Path.substr(start, file.Path.size() - start - Extension.size()), {file, {}});
            continue;
        }
        Json recipes = file.Parse();
        if (!recipes.IsObject()) throw ContentError(file.Path + ": expected an object of named recipes");
        for (auto& [key, recipe] : recipes.Members())
            if (key != "note") add(key, {file, std::move(recipe)});
    }
    return entries;
}

std::map<std::string, Entry, std::less<>>* EntriesOf(std::string_view name) {
    const auto folder = TheIndex().Folders.find(name);
    if (folder == TheIndex().Folders.end()) return nullptr;
    // If `ReadEntries` throws, `Entries` stays empty, so the next lookup reads the folder again
    // rather than finding half of it.
    if (!folder->second.Entries) folder->second.Entries = ReadEntries(name, folder->second);
    return &*folder->second.Entries;
}

/// "p/q" names q only where the index holds it as the file q in the subfolder p; it is compared, never opened.
bool IsInSubfolder(const Entry& entry, std::string_view folder, std::string_view name) {
    for (const std::string& part : core::Split(name, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return entry.File.Path == fmt::format("{}/{}{}", folder, name, Extension);
}

// A name with a subfolder is looked up by its last part and then checked against the file's path:
// in prefabs, "ui/Panel" finds "Panel", which counts only if its file is prefabs/ui/Panel.json.
Entry* FindEntry(std::string_view folder, std::string_view name) {
    auto* entries = EntriesOf(folder);
    if (!entries) return nullptr;
    const std::size_t slash = name.rfind('/');
    const auto entry = entries->find(slash == std::string_view::npos ? name : name.substr(slash + 1));
    if (entry == entries->end()) return nullptr;
    if (slash != std::string_view::npos && !IsInSubfolder(entry->second, folder, name)) return nullptr;
    return &entry->second;
}

/// Bounds the depth to which recipes refer to recipes, which only a cycle reaches.
struct NestingGuard {
    NestingGuard() {
        // Tested before counting, because a constructor that throws gets no destructor call to
        // lower the count again.
        if (TheIndex().Nesting >= MaxNesting) throw ContentError("the recipe contains itself");
        ++TheIndex().Nesting;
    }
    ~NestingGuard() { --TheIndex().Nesting; }
};

Json Resolve(std::string_view folder, const Json& source) {
    const NestingGuard guard;
    // Constants go in first, so the value of `extends` may itself be one. The base gets its own
    // pass in the recursive call, before this recipe is merged onto it.
    Json recipe = Substitute(source);
    const Json base = recipe.Take("extends");
    if (base.IsNull()) return recipe;
    const Json* baseSource = Source(folder, base.AsString());
    if (!baseSource) throw ContentError(fmt::format("extends: there is no {} in {}/", base.Dump(), folder));
    Json merged = Resolve(folder, *baseSource);
    merged.Merge(recipe);
    return merged;
}

/// The registered type that the recipe's "type" names, if it names one.
const AssetType* NamedType(std::string_view folder, const Json& recipe) {
    for (const auto& [type, name] : AssetTypes())
        if (type->Folder == folder && recipe["type"] == Json(name)) return type;
    return nullptr;
}

// Gives null, not an error, when the recipe names another registered type of the folder: for
// `Load` that means this type has no such asset, while `Read` turns it into an error.
std::shared_ptr<const void> Build(const AssetType& type, const Json& source) {
    const NestingGuard guard;
    Json recipe = Resolve(type.Folder, source);
    if (const AssetType* named = NamedType(type.Folder, recipe)) {
        if (named != &type) return nullptr;
        recipe.Take("type");
    }
    return type.Build(recipe);
}

// The type is part of the key, so two types that share a folder can be asked for the same name
// without getting each other's asset.
template <class Make>
std::shared_ptr<const void> Cached(const AssetType& type, std::string key, Make make) {
    auto& assets = TheIndex().Assets;
    if (const auto cached = assets.find({&type, key}); cached != assets.end()) return cached->second;
    // `make` may load other assets and so change the map, which is why no iterator is kept across
    // it. If it throws or gives null, nothing is cached and a later call tries again.
    std::shared_ptr<const void> asset = make();
    if (asset) assets[{&type, std::move(key)}] = asset;
    return asset;
}

void CheckAsset(const std::string& folder, const std::string& name) {
    std::vector<const AssetType*> candidates;
    for (const auto& [type, typeName] : AssetTypes())
        if (type->Folder == folder) candidates.push_back(type);
    const std::string place = FileOf(folder, name) + ": " + name;
    // With a single type in the folder the recipe need not name one. Otherwise the resolved recipe
    // is asked, so that a "type" inherited through `extends` counts too.
    const AssetType* type = candidates.size() == 1 ? candidates[0] : Within(place, [&] {
        return NamedType(folder, Resolve(folder, *Source(folder, name)));
    });
    if (!type) throw ContentError(place + ": \"type\" names no registered asset type of this folder");
    detail::Load(*type, name);
}

void Check(const std::string& folder, const std::string& name) {
    // Fetching the source parses the file, which is the whole check for text/ and for partial
    // prefabs; the latter are not built on their own.
    const Json& source = *Source(folder, name);
    if (folder == "scenes")
        Scenes::BuildTemplate(name);
    else if (folder == "constants")
        Within(FileOf(folder, name) + ": " + name, [&] { Substitute(source); });
    else if (folder == "prefabs" && !source.Find("partial"))
        Prefabs::Find(name);
    else if (folder != "prefabs" && folder != "text")
        CheckAsset(folder, name);
}

} // namespace

void Open(const std::vector<std::string>& roots) {
    // Cached assets leave the index here, but those still held elsewhere live on through their
    // shared pointers.
    TheIndex() = {};
    for (const std::string& root : roots)
        for (const std::string& path : Files::ListAll(root))
            if (path.ends_with(Extension) && path.find('/') != std::string::npos)
                TheIndex().Folders[path.substr(0, path.find('/'))].Files.push_back({root, path});
}

bool Has(std::string_view folder, std::string_view name) {
    return FindEntry(folder, name) != nullptr;
}

std::vector<std::string> Names(std::string_view folder) {
    std::vector<std::string> names;
    if (const auto* entries = EntriesOf(folder))
        for (const auto& [name, entry] : *entries) names.push_back(name);
    return names;
}

const Json* Source(std::string_view folder, std::string_view name) {
    Entry* entry = FindEntry(folder, name);
    if (!entry) return nullptr;
    if (!entry->Source) entry->Source = entry->File.Parse();
    return &*entry->Source;
}

std::string FileOf(std::string_view folder, std::string_view name) {
    const Entry* entry = FindEntry(folder, name);
    return entry ? entry->File.Path : std::string();
}

void ReleaseUnused() {
    // Dropping one asset can leave another unused.
    while (std::erase_if(TheIndex().Assets, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

std::vector<std::string> CheckAll() {
    std::vector<std::string> mistakes;
    const auto attempt = [&](const auto& work) {
        try {
            work();
        } catch (const std::exception& error) {
            mistakes.emplace_back(error.what());
        }
    };
    // The inner `attempt` keeps one broken resource from hiding the others; the outer one catches
    // a folder whose names cannot be read at all, which then yields a single mistake.
    for (const auto& folder : TheIndex().Folders)
        attempt([&] {
            for (const std::string& name : Names(folder.first)) attempt([&] { Check(folder.first, name); });
        });
    return mistakes;
}

std::shared_ptr<const void> detail::Load(const AssetType& type, std::string_view name) {
    const Json* source = Source(type.Folder, name);
    if (!source) return nullptr;
    return Cached(type, std::string(name), [&] {
        return Within(fmt::format("{}: {}", FileOf(type.Folder, name), name),
                      [&] { return Content::Build(type, *source); });
    });
}

std::shared_ptr<const void> detail::Read(const AssetType& type, const Json& nameOrRecipe) {
    if (nameOrRecipe.IsNull()) return nullptr;
    std::shared_ptr<const void> asset =
        nameOrRecipe.IsString() ? Load(type, nameOrRecipe.AsString())
                                : Cached(type, nameOrRecipe.Dump(), [&] { return Content::Build(type, nameOrRecipe); });
    if (!asset) throw ContentError(fmt::format("there is no {:.60} in {}/", nameOrRecipe.Dump(), type.Folder));
    return asset;
}

Json detail::NameOf(const void* asset) {
    // A linear search by address. Null entries are never cached, so a null pointer matches nothing
    // and is written as JSON null.
    for (const auto& [key, cached] : TheIndex().Assets)
        if (cached.get() == asset) return key.second;
    return nullptr;
}

// The result is there so that a static variable's initialiser can make the call. The address of
// `type` is kept, so it must outlive the registry.
bool detail::Register(const AssetType& type, std::string_view name) {
    AssetTypes().emplace_back(&type, name);
    return true;
}

} // namespace engine::Content
