#include "core/Log.h"

#include <spdlog/details/file_helper.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace core {
namespace {

/// Past this, only warnings and worse are written, so that a long run keeps the lines that explain its end.
constexpr std::size_t MaxFileBytes = 8 << 20;
/// Nothing more is written past this.
constexpr std::size_t MaxWarningBytes = 4 << 20;

/// One run's log file. It is never cut: a full file takes only warnings and worse, up to a second limit.
class RunFileSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit RunFileSink(const std::string& path) { file.open(path, true); }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        if (written + line.size() > MaxFileBytes && message.level < spdlog::level::warn) {
            if (std::exchange(full, true)) return;
            constexpr std::string_view note = "The log is full; only warnings and errors follow.\n";
            line.clear();
            line.append(note.data(), note.data() + note.size());
        }
        if (written + line.size() > MaxFileBytes + MaxWarningBytes) return;
        written += line.size();
        file.write(line);
    }
    void flush_() override { file.flush(); }

private:
    spdlog::details::file_helper file;
    std::size_t written = 0;
    bool full = false;
};

/// The file of the run before, which explains a fault that made the player start again.
std::string PreviousPath(const std::string& path) {
    const std::filesystem::path file(path);
    return (file.parent_path() / (file.stem().string() + ".previous" + file.extension().string())).string();
}

/// An empty file is what a run on a full disk leaves; the one before it says more.
void KeepPrevious(const std::string& path) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) == 0 || error) return;
    std::filesystem::rename(path, PreviousPath(path), error);
}

/// Kept beside the logger's own level, so that a dropped debug line costs no lock and no formatting.
std::atomic<bool> debugShown = false;

struct LogState {
    LogState() {
        Console->set_level(spdlog::level::warn);
        Console->set_pattern("%^%l%$: %v");
        Logger.flush_on(spdlog::level::info);
    }

    std::mutex Mutex;
    spdlog::sink_ptr Console = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    spdlog::logger Logger{"velmora", Console};
    std::vector<LogRecorder*> Recorders;
};

LogState& State() {
    // Never destroyed: other static objects and late threads log while the program exits.
    static LogState* state = new LogState;
    return *state;
}

spdlog::level::level_enum ToLibrary(LogLevel level) {
    constexpr spdlog::level::level_enum levels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                    spdlog::level::err, spdlog::level::critical};
    return levels[static_cast<int>(level)];
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::scoped_lock lock(state.Mutex);
    if (!state.Logger.should_log(ToLibrary(level))) return;
    state.Logger.log(ToLibrary(level), text);
    for (LogRecorder* recorder : state.Recorders) recorder->lines.push_back({level, std::string(text)});
}

bool Log::OpenFile(const std::string& path) {
    try {
        KeepPrevious(path);
        auto file = std::make_shared<RunFileSink>(path);
        file->set_pattern("%Y-%m-%d %T.%e %l: %v");
        std::scoped_lock lock(State().Mutex);
        State().Logger.sinks() = {State().Console, file};
        return true;
    } catch (const spdlog::spdlog_ex& error) {
        Warning("No log file: {}", error.what());
        return false;
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::scoped_lock lock(State().Mutex);
    State().Console->set_level(ToLibrary(level));
    State().Logger.set_level(ToLibrary(std::min(level, LogLevel::Info)));
    debugShown = level == LogLevel::Debug;
}

bool Log::ShowsDebug() {
    return debugShown.load(std::memory_order_relaxed);
}

namespace {

/// The code point of the bidirectional control that starts at `at`, which would make a terminal or an editor show
/// the text in another order than it was written; or 0.
char32_t BidirectionalControlAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    // U+061C, the Arabic letter mark.
    if (byte(0) == 0xd8 && byte(1) == 0x9c) return 0x061c;
    if (byte(0) != 0xe2) return 0;
    // U+200E, U+200F and U+202A to U+202E.
    if (byte(1) == 0x80 && (byte(2) == 0x8e || byte(2) == 0x8f || (byte(2) >= 0xaa && byte(2) <= 0xae)))
        return 0x2000 + (byte(2) - 0x80);
    // U+2066 to U+2069.
    if (byte(1) == 0x81 && byte(2) >= 0xa6 && byte(2) <= 0xa9) return 0x2040 + (byte(2) - 0x80);
    return 0;
}

} // namespace

std::string Log::Escaped(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls, which some terminals obey, are two bytes in UTF-8.
        const bool c1 = byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (byte == '\n')
            shown += "\\n";
        else if (byte == '\r')
            shown += "\\r";
        else if (byte == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7f)
            shown += fmt::format("\\x{:02x}", byte);
        else if (c1)
            shown += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[++i]));
        else if (const char32_t control = BidirectionalControlAt(text, i)) {
            shown += fmt::format("\\u{:04x}", static_cast<std::uint32_t>(control));
            i += control == 0x061c ? 1 : 2;
        } else
            shown += text[i];
    }
    return shown;
}

void Log::Exception(std::string_view where, const std::exception& error) {
    Write(LogLevel::Fault, fmt::format("Exception in {}: {}", where, Escaped(error.what())));
}

LogRecorder::LogRecorder() {
    std::scoped_lock lock(State().Mutex);
    State().Recorders.push_back(this);
}

LogRecorder::~LogRecorder() {
    std::scoped_lock lock(State().Mutex);
    std::erase(State().Recorders, this);
}

std::vector<LogLine> LogRecorder::Lines() const {
    std::scoped_lock lock(State().Mutex);
    return lines;
}

int LogRecorder::Count(std::string_view text) const {
    std::scoped_lock lock(State().Mutex);
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const LogLine& line) { return line.Text.find(text) != std::string::npos; }));
}

} // namespace core
