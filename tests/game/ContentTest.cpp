#include "engine/content/Content.h"
#include "engine/platform/Platform.h"
#include "network/SyncViewDatabase.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

TEST(Content, EverythingLoads) {
    const std::string game = Platform::FindNearProgram("content");
    for (const auto& folders : {std::vector{game}, std::vector{game, Platform::FindNearProgram("tests/content")}}) {
        const Runtime runtime({.ContentFolders = folders});
        for (const std::string& mistake : Content::CheckAll()) ADD_FAILURE() << mistake;
    }
}

/// Every remote method of the game's components, inherited ones included, must be in the authored table, or its calls
/// are never sent. On failure the message holds the table with what is missing added at the ends, to paste over it.
TEST(Content, TheRemoteCallTableListsEveryRemoteMethod) {
    const Runtime runtime({.ContentFolders = {Platform::FindNearProgram("content")}});
    const auto table = Content::Load<network::SyncViewDatabase>(network::SyncViewDatabase::AssetPath);
    ASSERT_TRUE(table);
    std::vector<network::ScriptClassDatabase> wanted = table->ScriptMethodsDatabases;
    std::vector<std::string> missing;
    for (const TypeTable* type : Types::All()) {
        for (const auto& remote : type->Remotes) {
            auto entry = std::ranges::find(wanted, type->Name, &network::ScriptClassDatabase::ClassTypeName);
            if (entry == wanted.end()) entry = wanted.insert(wanted.end(), {std::string(type->Name), {}});
            if (entry->GetMethodID(remote->Name) != -1) continue;
            entry->MethodNames.emplace_back(remote->Name);
            missing.push_back(fmt::format("{}.{}", type->Name, remote->Name));
        }
    }
    EXPECT_THAT(missing, testing::IsEmpty()) << Codec<std::vector<network::ScriptClassDatabase>>::Write(wanted).Dump();
}

} // namespace
