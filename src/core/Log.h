#pragma once

#include <fmt/core.h>

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace core {

/// Normal play writes errors too; a `Fault` is a mistake in code or content.
enum class LogLevel { Debug, Info, Warning, Error, Fault };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

/// The program's log. Any thread may write. By default, warnings and worse also go to standard error.
///
/// Texts passed as arguments are often a peer's or a file's, so their control characters are written out ("\n",
/// "\x1b"), and so are the bidirectional controls ("\u202e"): they can neither forge a line, drive the operator's
/// terminal, nor show a line in another order than it was written.
namespace Log {

void Write(LogLevel level, std::string_view text);

/// A text as the log shows it.
std::string Escaped(std::string_view text);

namespace detail {

template <class T>
decltype(auto) Inert(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return Escaped(std::string_view(value));
    else
        return value;
}

template <class... Args>
std::string Format(fmt::format_string<Args...> format, const Args&... args) {
    return fmt::vformat(format, fmt::make_format_args(Inert(args)...));
}

} // namespace detail

/// Also writes to this file from now on. The previous run's file is kept beside it as NAME.previous.log, unless it
/// is empty; a long run keeps its first lines, and past a limit writes only warnings and errors. False, with a
/// warning, when the file cannot be written.
bool OpenFile(const std::string& path);

/// The lowest level shown on standard error. Debug lines are dropped everywhere unless this is Debug.
void SetConsoleLevel(LogLevel level);

/// Whether debug lines are written anywhere; when not, they are not even put together.
bool ShowsDebug();

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    if (!ShowsDebug()) return;
    Write(LogLevel::Debug, detail::Format<Args...>(format, args...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, detail::Format<Args...>(format, args...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, detail::Format<Args...>(format, args...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, detail::Format<Args...>(format, args...));
}

/// The error line for an exception that was caught so that the game could go on: "Exception in WHERE: what".
void Exception(std::string_view where, const std::exception& error);

} // namespace Log

/// Runs `work`; an exception is logged instead of passed on. Returns whether it ran to its end.
template <class Work>
bool Guarded(std::string_view where, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        Log::Exception(where, error);
        return false;
    }
}

/// Collects every line written while it exists.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<LogLine> Lines() const;

    /// How many lines contain `text`.
    int Count(std::string_view text) const;

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> lines;
};

} // namespace core
