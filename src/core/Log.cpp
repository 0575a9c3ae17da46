#include "core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace core {
namespace {

constexpr std::size_t MaxFileBytes = 8 << 20;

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

void Log::OpenFile(const std::string& path) {
    try {
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, MaxFileBytes, 1, true);
        file->set_pattern("%Y-%m-%d %T.%e %l: %v");
        std::scoped_lock lock(State().Mutex);
        State().Logger.sinks() = {State().Console, file};
    } catch (const spdlog::spdlog_ex& error) {
        Warning("No log file: {}", error.what());
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::scoped_lock lock(State().Mutex);
    State().Console->set_level(ToLibrary(level));
    State().Logger.set_level(ToLibrary(std::min(level, LogLevel::Info)));
}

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
        else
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
