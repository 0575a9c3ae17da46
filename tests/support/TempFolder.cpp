#include "support/TempFolder.h"

#include "core/Files.h"

#include <cstdlib>
#include <filesystem>

namespace support {

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / "velmora-test-XXXXXX") {
    if (!mkdtemp(path.data())) throw core::FileError("cannot create " + path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& text) const {
    core::Files::CreateFolders(std::filesystem::path(*this / name).parent_path());
    core::Files::Replace(*this / name, text);
}

} // namespace support
