#include "engine/platform/Platform.h"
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

} // namespace
