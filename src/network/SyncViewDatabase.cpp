/*
 * Translates between the names of classes and methods and the numbers that stand for them in
 * remote calls. A number is a position in a list, so a lookup by name is a linear search and a
 * lookup by number is a range check. The Describe functions name the fields for the content
 * system, and the two-step lookups of SyncViewDatabase build on those of ScriptClassDatabase.
 */
#include "network/SyncViewDatabase.h"

#include "engine/content/Content.h"

#include <algorithm>

namespace network {

REGISTER_ASSET(SyncViewDatabase);

int ScriptClassDatabase::GetMethodID(std::string_view methodName) const {
    // The match is exact, and the first one wins. With the names Fire and Reload, Reload gives 1
    // and reload gives -1.
    const auto found = std::ranges::find(MethodNames, methodName);
    return found == MethodNames.end() ? -1 : static_cast<int>(found - MethodNames.begin());
}

bool ScriptClassDatabase::TryGetMethodID(std::string_view methodName, int& methodID) const {
    methodID = GetMethodID(methodName);
    return methodID != -1;
}

bool ScriptClassDatabase::TryGetMethodName(std::string_view& methodName, int methodID) const {
    // std::ssize is signed, so a negative ID fails here before the cast could turn it into a huge
    // index. With two names, only 0 and 1 pass.
    const bool known = methodID >= 0 && methodID < std::ssize(MethodNames);
    methodName = known ? std::string_view(MethodNames[static_cast<std::size_t>(methodID)]) : std::string_view();
    return known;
}

void ScriptClassDatabase::Describe(engine::TypeInfo<ScriptClassDatabase>& type) {
    type.Field("ClassTypeName", &ScriptClassDatabase::ClassTypeName)
        .Field("MethodNames", &ScriptClassDatabase::MethodNames);
}

void SyncViewDatabase::Describe(engine::TypeInfo<SyncViewDatabase>& type) {
    type.Field("ScriptMethodsDatabases", &SyncViewDatabase::ScriptMethodsDatabases)
        .Field("GameKey", &SyncViewDatabase::GameKey)
        .Field("GameVersion", &SyncViewDatabase::GameVersion)
        .Field("ServerAddress", &SyncViewDatabase::ServerAddress)
        .Field("ServerPort", &SyncViewDatabase::ServerPort);
}

bool SyncViewDatabase::TryFindMethodInfo(std::string_view methodName, std::string_view className, int& methodID,
                                         int& classTypeID) const {
    methodID = classTypeID = -1;
    const ScriptClassDatabase* entry = TryGetClassDatabase(className);
    if (!entry) return false;
    // The entry points into the vector, so its distance from the first element is its index: the
    // third class gives 2. It stays set when only the method is not found.
    classTypeID = static_cast<int>(entry - ScriptMethodsDatabases.data());
    return entry->TryGetMethodID(methodName, methodID);
}

bool SyncViewDatabase::TryFindMethodNames(std::string_view& methodName, std::string_view& className, int methodID,
                                          int classTypeID) const {
    methodName = className = {};
    if (classTypeID < 0 || classTypeID >= std::ssize(ScriptMethodsDatabases)) return false;
    const ScriptClassDatabase& entry = ScriptMethodsDatabases[static_cast<std::size_t>(classTypeID)];
    if (!entry.TryGetMethodName(methodName, methodID)) {
        methodName = {};
        return false;
    }
    // Set only once the method is known, so a valid class with an unknown method still leaves both
    // names empty.
    className = entry.ClassTypeName;
    return true;
}

const ScriptClassDatabase* SyncViewDatabase::TryGetClassDatabase(std::string_view className) const {
    const auto found = std::ranges::find(ScriptMethodsDatabases, className, &ScriptClassDatabase::ClassTypeName);
    // Points into the vector itself, so it holds only until the list of classes is changed.
    return found == ScriptMethodsDatabases.end() ? nullptr : &*found;
}

} // namespace network
