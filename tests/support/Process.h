#pragma once

#include <optional>
#include <string>
#include <vector>

namespace support {

/// The full path of one of the project's programs, such as "puppet".
std::string ProgramPath(const std::string& name);

/// A process's resident memory, in megabytes.
double ResidentMegabytes(int process);

/// A child process spoken to line by line. It is killed with this object, or when this process dies.
class Process {
public:
    /// `environment` holds "NAME=value" entries to set. Standard error goes to ours unless `mergeErrors`, or unless
    /// `errorsTo` names a file, which it is added to.
    explicit Process(const std::vector<std::string>& command, const std::vector<std::string>& environment = {},
                     bool mergeErrors = false, const std::string& errorsTo = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void WriteLine(const std::string& line);
    /// Nothing when the process ends or stays silent for that long.
    std::optional<std::string> ReadLine(float seconds = 60);

    /// Closes its input and returns its exit code; nothing when it had to be killed after that long, or crashed.
    std::optional<int> Finish(float seconds = 30);
    /// Ends it at once, as a crash would.
    void Kill();
    /// Asks it to end, as a shutdown would.
    void Terminate();

    int ID() const { return id; }
    bool IsRunning() const { return id > 0; }

private:
    int id = -1;
    int channel = -1;
    std::string pending;
};

} // namespace support
