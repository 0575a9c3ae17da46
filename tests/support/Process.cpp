/*
 * Runs a child program whose standard input and output are one end of a socket pair, while the
 * parent writes and reads lines at the other. The constructor forks and executes, and what arrives
 * beyond a line stays in `pending` for the next read. `id` becomes -1 once the child is reaped,
 * and the destructor kills a child still running.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace support {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers borrow from `texts`, which must outlive them unchanged; the null at the end is what
// exec stops at.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> WithOwnEnvironment(std::vector<std::string> entries) {
    const std::vector<std::string> given = entries;
    for (char** own = environ; *own; ++own) {
        const std::string entry = *own;
        const auto replaces = [&](const std::string& other) {
            // The prefix includes the "=", so a given "PATHS=x" does not displace the inherited
            // "PATH=/bin".
            return other.starts_with(entry.substr(0, entry.find('=') + 1));
        };
        if (std::none_of(given.begin(), given.end(), replaces)) entries.push_back(entry);
    }
    return entries;
}

} // namespace

double ResidentMegabytes(int process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    throw std::runtime_error("no resident memory known for process " + std::to_string(process));
}

std::string ProgramPath(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

Process::Process(const std::vector<std::string>& command, const std::vector<std::string>& environment, bool mergeErrors,
                 const std::string& errorsTo) {
    // These are built before the fork, so that the child need not allocate memory between fork and
    // exec.
    const std::vector<std::string> variables = WithOwnEnvironment(environment);
    const std::vector<char*> arguments = Pointers(command);
    const std::vector<char*> variablePointers = Pointers(variables);
    int ends[2];
    // Close-on-exec keeps both ends out of other programs started later; the copies that `dup2`
    // makes for this child do not carry the flag.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (id = fork()) < 0)
        throw std::runtime_error("cannot start " + command.front());
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        if (mergeErrors) dup2(ends[1], STDERR_FILENO);
        // Opened after the merge, so a file given for errors wins over it.
        if (const int errors = errorsTo.empty() ? -1 : open(errorsTo.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            errors >= 0) {
            dup2(errors, STDERR_FILENO);
            close(errors);
        }
        execvpe(arguments[0], arguments.data(), variablePointers.data());
        _exit(127);
    }
    // With this copy left open, the parent would never read an end of output after the child
    // exits.
    close(ends[1]);
    channel = ends[0];
}

Process::~Process() {
    Kill();
    close(channel);
}

void Process::WriteLine(const std::string& line) {
    const std::string data = line + "\n";
    if (send(channel, data.data(), data.size(), MSG_NOSIGNAL) != std::ssize(data))
        throw std::runtime_error("the process has ended");
}

std::optional<std::string> Process::ReadLine(float seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<float>(seconds);
    // A partial line survives a timeout in `pending`, and a later call completes it.
    while (pending.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd output{.fd = channel, .events = POLLIN};
        char buffer[4096];
        const ssize_t count =
            left > 0 && poll(&output, 1, static_cast<int>(left)) > 0 ? read(channel, buffer, sizeof buffer) : 0;
        if (count <= 0) return std::nullopt;
        pending.append(buffer, static_cast<std::size_t>(count));
    }
    const std::string line = pending.substr(0, pending.find('\n'));
    pending.erase(0, line.size() + 1);
    return line;
}

std::optional<int> Process::Finish(float seconds) {
    // The child sees the end of its input, yet its output can still be read.
    shutdown(channel, SHUT_WR);
    const auto deadline = Clock::now() + std::chrono::duration<float>(seconds);
    for (int status = 0; IsRunning() && Clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
        if (waitpid(id, &status, WNOHANG) != id) continue;
        id = -1;
        // A child ended by a signal has no exit status, so it gives nullopt, as one killed at the
        // deadline does.
        if (WIFEXITED(status)) return WEXITSTATUS(status);
    }
    Kill();
    return std::nullopt;
}

void Process::Kill() {
    if (!IsRunning()) return;
    kill(id, SIGKILL);
    waitpid(id, nullptr, 0);
    id = -1;
}

void Process::Terminate() {
    if (IsRunning()) kill(id, SIGTERM);
}

} // namespace support
