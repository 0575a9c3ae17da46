#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// A file operation failed; the message names the path and the system's reason.
class FileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Whole-file operations. Each throws `FileError` on failure.
namespace Files {

/// Nothing when the file does not exist.
std::optional<std::string> Read(const std::string& path);

/// Writes beside the file, syncs, then renames: after a crash it holds either the old or the new data.
void Replace(const std::string& path, std::string_view data);

/// Keeps damaged data beside `path` under a name not yet taken, and returns that name; data already kept there is
/// not kept twice.
std::string WriteAside(const std::string& path, std::string_view data);
/// The same for what the file holds now.
std::string CopyAside(const std::string& path);

/// Adds to the end of a file, without waiting for the disk.
void Append(const std::string& path, std::string_view data);

void CreateFolders(const std::string& path);

/// Every file under `folder`, as sorted paths relative to it; none when the folder does not exist.
std::vector<std::string> ListAll(const std::string& folder);

} // namespace Files

/// An exclusive lock between processes, held for this object's life and dropped by the system after a crash.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// True when someone else holds the lock, so this object does not.
    bool IsTaken() const { return taken; }

private:
    int descriptor;
    bool taken;
};

} // namespace core
