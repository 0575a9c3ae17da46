/*
 * Keeps loaded resources in a flat list that is searched by path, and forgets them by object name
 * or all at once. Entries come from RegisterInPool, which FindOrLoadInPool calls on a first load,
 * and from the list of prefabs that are always kept. ClearPool empties the list and puts the kept
 * prefabs back, but leaves the catalogue copies in `appearances` alone.
 */
#include "game/framework/resources/ObjectInPool.h"

#include "core/Text.h"
#include "game/framework/Singleton.h"
#include "game/framework/Virtual.h"

#include <algorithm>

namespace game {
namespace {

constexpr double SecondsBetweenUnloads = 10;

std::uint32_t HashOf(std::string_view path) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(path));
}

} // namespace

REGISTER_COMPONENT(ObjectInPool, Component);

void GameObjectInPool::Describe(TypeInfo<GameObjectInPool>& type) {
    type.Field("ResourcePath", &GameObjectInPool::ResourcePath).Field("gameObject", &GameObjectInPool::gameObject);
}

void ObjectInPool::Describe(TypeInfo<ObjectInPool>& type) {
    type.Field("GameObjectsAlwaysInPool", &ObjectInPool::GameObjectsAlwaysInPool)
        .Field("gamemodesDB", &ObjectInPool::gamemodesDB)
        .State("Count", [](ObjectInPool& self) { return self.AllPool.size(); });
}

void ObjectInPool::OnCreate() {
    if (RegisterForTheRun(instance, *this)) RegisterAlwaysKept();
}

const GamemodesDB& ObjectInPool::GamemodesDB() {
    if (!instance->gamemodesDB) throw std::logic_error("the pool has no catalogue of game modes");
    return *instance->gamemodesDB;
}

// A missing catalogue leaves an empty entry behind, so it is looked up only once. Changes to the
// returned copy do not reach the catalogue asset.
AppearanceDB& ObjectInPool::FindAppearance(AppearanceType type) {
    auto& copies = instance->appearances;
    if (!copies.contains(type))
        if (const Asset<game::AppearanceDB> catalogue = Virtual::GetAppearanceDB(type)) copies[type] = *catalogue;
    return copies[type];
}

void ObjectInPool::RegisterInPool(std::string_view path, std::any resource) {
    const auto* prefab = std::any_cast<Ref<SceneObject>>(&resource);
    // UnloadObject matches this name: the object's own for a prefab, the path for anything else.
    // It is taken before `resource` is moved away.
    std::string name = prefab && *prefab ? (*prefab)->Name() : std::string(path);
    AllPool.push_back({std::string(path), HashOf(path), std::move(resource), std::move(name)});
}

void ObjectInPool::RegisterAlwaysKept() {
    for (const GameObjectInPool& kept : GameObjectsAlwaysInPool) RegisterInPool(kept.ResourcePath, kept.gameObject);
}

const ObjectInPool::ObjInPool* ObjectInPool::FindEntry(std::string_view path) const {
    const std::uint32_t hash = HashOf(path);
    for (const ObjInPool& entry : AllPool)
        if (entry.hash == hash && entry.ResourcePath == path) return &entry;
    return nullptr;
}

void ObjectInPool::UnloadObject(std::string_view name) {
    // "Crate (Clone)" becomes "Crate", the name of the template it was copied from.
    name = Trim(name.substr(0, name.find("(Clone)")));
    const auto entry =
        std::find_if(AllPool.begin(), AllPool.end(), [&](const ObjInPool& one) { return one.ObjectName == name; });
    if (entry == AllPool.end()) return;
    const bool isPrefab = entry->ReadyObject.type() == typeid(Ref<SceneObject>);
    AllPool.erase(entry);
    // `lastUnloadTime` holds the end of the waiting time. After a release at 100 s, a prefab
    // dropped at 105 s leaves the list without a release, and one dropped at 111 s releases again.
    // Other resources do not wait.
    if (isPrefab && Time::Now() <= lastUnloadTime) return;
    if (isPrefab) lastUnloadTime = Time::Now() + SecondsBetweenUnloads;
    Content::ReleaseUnused();
}

void ObjectInPool::UnloadObject(Ref<SceneObject> object) {
    if (object) UnloadObject(object->Name());
}

void ObjectInPool::ClearPool() {
    // Emptied before the release, since the entries hold on to their resources.
    AllPool.clear();
    Content::ReleaseUnused();
    RegisterAlwaysKept();
}

void ObjectInPool::PreloadBundle(const std::vector<std::string>&, const std::function<void()>& onEnd,
                                 const std::function<void(float)>& onProgress) {
    if (onProgress) onProgress(1);
    if (onEnd) onEnd();
}

} // namespace game
