/*
 * Reads, replaces, appends to and locks files through POSIX calls, with `std::filesystem` for
 * folders. `OpenFile` owns a descriptor but does not report a failed open, so its users test for a
 * negative one. `WriteAside` and `CopyAside` are built on `Read` and `Replace`, and so get the
 * same crash protection.
 */
#include "core/Files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace core {
namespace {

namespace fs = std::filesystem;

constexpr mode_t OwnerOnly = 0600;

// The default argument reads `errno` at the call, so nothing that might change it may come between
// the failed operation and `Fail`.
[[noreturn]] void Fail(std::string_view action, const std::string& path, int error = errno) {
    throw FileError(fmt::format("cannot {} {}: {}", action, path, std::generic_category().message(error)));
}

struct OpenFile {
    OpenFile(const std::string& path, int flags) : Descriptor(open(path.c_str(), flags | O_CLOEXEC, OwnerOnly)) {}
    ~OpenFile() {
        if (Descriptor >= 0) close(Descriptor);
    }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int Descriptor;
};

void WriteAll(const OpenFile& file, const std::string& path, std::string_view data) {
    if (file.Descriptor < 0) Fail("create", path);
    // `write` may take only part of the data, so the loop drops what was taken and goes on; an
    // interrupted call is simply repeated.
    while (!data.empty()) {
        const ssize_t written = write(file.Descriptor, data.data(), data.size());
        if (written < 0 && errno != EINTR) Fail("write", path);
        if (written > 0) data.remove_prefix(static_cast<std::size_t>(written));
    }
}

void WriteAndSync(const std::string& path, std::string_view data) {
    const OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    WriteAll(file, path, data);
    // Must happen before the rename in `Replace`, or a crash could leave the final name on data
    // that never reached the disk.
    if (fsync(file.Descriptor) != 0) Fail("sync", path);
}

} // namespace

std::optional<std::string> Files::Read(const std::string& path) {
    const OpenFile file(path, O_RDONLY);
    if (file.Descriptor < 0 && errno == ENOENT) return std::nullopt;
    if (file.Descriptor < 0) Fail("open", path);
    std::string data;
    char buffer[1 << 16];
    // 0 means the end of the file and stops the loop; -1 enters the body, where an interruption is
    // retried and other errors throw.
    while (const ssize_t count = read(file.Descriptor, buffer, sizeof buffer)) {
        if (count < 0 && errno != EINTR) Fail("read", path);
        if (count > 0) data.append(buffer, static_cast<std::size_t>(count));
    }
    return data;
}

void Files::Replace(const std::string& path, std::string_view data) {
    // In the same folder, hence on the same file system, where `rename` swaps the file in one
    // step.
    const std::string fresh = path + ".new";
    try {
        WriteAndSync(fresh, data);
        if (rename(fresh.c_str(), path.c_str()) != 0) Fail("replace", path);
    } catch (const FileError&) {
        unlink(fresh.c_str());
        throw;
    }
    // The new name is only safe on disk once its folder is.
    const OpenFile folder(fs::absolute(path).parent_path(), O_RDONLY | O_DIRECTORY);
    if (folder.Descriptor >= 0) fsync(folder.Descriptor);
}

std::string Files::WriteAside(const std::string& path, std::string_view data) {
    // The same damaged bytes, met again at the next start, are already kept: one copy of them is enough.
    std::string copy = path + ".damaged";
    // Tries "x.damaged", then "x.damaged2", "x.damaged3" and so on, until a name is free or a copy
    // holds the same bytes.
    for (int number = 2; access(copy.c_str(), F_OK) == 0; ++number) {
        try {
            if (Read(copy) == data) return copy;
        } catch (const FileError&) {
            // A copy that cannot be read is passed over.
        }
        copy = fmt::format("{}.damaged{}", path, number);
    }
    Replace(copy, data);
    return copy;
}

std::string Files::CopyAside(const std::string& path) {
    const std::optional<std::string> data = Read(path);
    // `Read` reports a missing file by an empty result, so the reason is given here explicitly.
    if (!data) Fail("copy", path, ENOENT);
    return WriteAside(path, *data);
}

void Files::Append(const std::string& path, std::string_view data) {
    WriteAll(OpenFile(path, O_WRONLY | O_CREAT | O_APPEND), path, data);
}

void Files::CreateFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Fail("create", path, error.value());
}

std::vector<std::string> Files::ListAll(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code missing;
    // Given an error code, the constructor yields an end iterator for a missing folder instead of
    // throwing, and the loop does not run.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missing))
        if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(folder).generic_string());
    // Folders are walked in no particular order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// `taken` uses `descriptor`, so the members must stay declared in this order. `LOCK_NB` makes
// `flock` fail at once with `EWOULDBLOCK` instead of waiting for the holder.
FileLock::FileLock(const std::string& path)
    : descriptor(open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, OwnerOnly)),
      taken(descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {}

FileLock::~FileLock() {
    if (descriptor >= 0) close(descriptor);
}

} // namespace core
