#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeInfo;
}

namespace network {

/// One class of the remote-call table. A name's position is its ID on the wire.
struct ScriptClassDatabase {
    static void Describe(engine::TypeInfo<ScriptClassDatabase>& type);

    std::string ClassTypeName;
    std::vector<std::string> MethodNames;

    /// -1 when the name is not listed.
    int GetMethodID(std::string_view methodName) const;
    bool TryGetMethodID(std::string_view methodName, int& methodID) const;
    bool TryGetMethodName(std::string_view& methodName, int methodID) const;
};

/// The network's configuration and the remote-call table, both read from content.
///
/// The table is part of the protocol: every program of one version reads the same one, whatever components it links,
/// so a class's position and a name's position within its class mean the same everywhere. New classes and names go
/// at the end; a call whose class or name is not listed is never sent.
struct SyncViewDatabase {
    static constexpr std::string_view Folder = "catalogues";
    static constexpr std::string_view AssetPath = "SyncViewDatabaseAsset";
    static void Describe(engine::TypeInfo<SyncViewDatabase>& type);

    /// Names to IDs; what is not found is -1.
    bool TryFindMethodInfo(std::string_view methodName, std::string_view className, int& methodID,
                           int& classTypeID) const;
    /// IDs to names, which live as long as the table; both are empty when either ID is unknown.
    bool TryFindMethodNames(std::string_view& methodName, std::string_view& className, int methodID,
                            int classTypeID) const;
    /// Null when the class is not listed.
    const ScriptClassDatabase* TryGetClassDatabase(std::string_view className) const;

    std::vector<ScriptClassDatabase> ScriptMethodsDatabases;
    std::string GameKey;
    /// Rooms carry it under "version".
    std::string GameVersion;
    std::string ServerAddress;
    int ServerPort = 7777;
};

} // namespace network
