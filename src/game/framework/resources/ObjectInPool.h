#pragma once

#include "game/framework/catalogues/AppearanceDB.h"
#include "game/framework/catalogues/GamemodeDB.h"

#include <any>
#include <map>

namespace game {

/// How the pool hands a resource out: a prefab as its template, anything else as an asset.
template <class T>
using Resource = std::conditional_t<std::is_same_v<T, SceneObject>, Ref<SceneObject>, Asset<T>>;

/// A prefab that stays in the pool.
struct GameObjectInPool {
    static void Describe(TypeInfo<GameObjectInPool>& type);

    std::string ResourcePath;
    Ref<SceneObject> gameObject;
};

/// The cache of loaded resources, which the loading scene empties, and the keeper of the catalogues.
/// Every lookup gives null for an unknown name.
class ObjectInPool : public Component {
public:
    static void Describe(TypeInfo<ObjectInPool>& type);

    static inline Ref<ObjectInPool> instance;

    static const game::GamemodesDB& GamemodesDB();
    /// The run's own copy of a slot's catalogue; an empty one when the slot has none.
    static game::AppearanceDB& FindAppearance(AppearanceType type);

    /// Throws when the path is pooled as another type.
    template <class T = SceneObject>
    Resource<T> FindOrLoadInPool(std::string_view path) {
        const bool pooled = FindEntry(path) != nullptr;
        const Resource<T> resource = LoadOnce<T>(path);
        if (pooled)
            Log::Debug("Object found in pool");
        else if (resource)
            RegisterInPool(path, resource);
        return resource;
    }

    /// The same without adding an entry.
    template <class T = SceneObject>
    Resource<T> LoadOnce(std::string_view path) const {
        const ObjInPool* entry = FindEntry(path);
        return entry ? std::any_cast<Resource<T>>(entry->ReadyObject) : Load<T>(path);
    }

    /// Also works while there is no pool.
    template <class T = SceneObject>
    static Resource<T> findOrLoadInPool(std::string_view path) {
        return instance ? instance->FindOrLoadInPool<T>(path) : Load<T>(path);
    }

    /// `resource` is a `Resource<T>`.
    void RegisterInPool(std::string_view path, std::any resource);
    /// Forgets the resource of that name, or the template of that copy.
    void UnloadObject(std::string_view name);
    void UnloadObject(Ref<SceneObject> object);
    void ClearPool();

    /// Content comes in one piece, so this reports completion at once.
    static void PreloadBundle(const std::vector<std::string>& bundles, const std::function<void()>& onEnd,
                              const std::function<void(float)>& onProgress);

    std::vector<GameObjectInPool> GameObjectsAlwaysInPool;
    Asset<game::GamemodesDB> gamemodesDB;

private:
    struct ObjInPool {
        std::string ResourcePath;
        std::uint32_t hash;
        std::any ReadyObject;
        std::string ObjectName;
    };

    template <class T>
    static Resource<T> Load(std::string_view path) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return Prefabs::Find(path);
        else
            return Content::Load<T>(path);
    }

    void OnCreate() override;
    void RegisterAlwaysKept();
    const ObjInPool* FindEntry(std::string_view path) const;

    std::vector<ObjInPool> AllPool;
    std::map<AppearanceType, game::AppearanceDB> appearances;
    double lastUnloadTime = 0;
};

} // namespace game
