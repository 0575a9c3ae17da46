/*
 * Tests the log through what it leaves behind: the files after reopening or overfilling, and the
 * text after escaping. The file tests drive the shared log through `OpenFile` and read the results
 * back from disk.
 */
#include "core/Log.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace core;
namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    // A file that cannot be opened reads as empty text, not as a failure.
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

class LogFile : public testing::Test {
protected:
    LogFile() {
        std::string pattern = (fs::temp_directory_path() / "velmora-log-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~LogFile() override {
        Log::OpenFile((folder / "closing.log").string());
        fs::remove_all(folder);
    }

    fs::path folder;
    const fs::path path = folder / "velmora.log";
    const fs::path previous = folder / "velmora.previous.log";
};

TEST_F(LogFile, KeepsTheRunBeforeUnlessTheNewRunWroteNothing) {
    Log::OpenFile(path.string());
    Log::Info("the run that went wrong");
    Log::OpenFile(path.string());
    EXPECT_THAT(Contents(previous), testing::HasSubstr("the run that went wrong"));
    EXPECT_THAT(Contents(path), testing::Not(testing::HasSubstr("the run that went wrong")));

    // A run on a full disk leaves an empty file; the one before it still explains.
    std::ofstream(path, std::ios::trunc).close();
    // Opening moves an old file with content to `previous`. Had the empty one been moved too, it
    // would have replaced the run that is looked for next.
    Log::OpenFile(path.string());
    EXPECT_THAT(Contents(previous), testing::HasSubstr("the run that went wrong"));
}

TEST_F(LogFile, AFullFileKeepsItsFirstLinesAndTakesOnlyWarnings) {
    Log::OpenFile(path.string());
    Log::Info("the start");
    const std::string filler(200, 'x');
    // The filler alone is 60,000 × 200 = 12,000,000 bytes. It has to carry the file to its limit,
    // or the notice would be missing and the later chatter kept.
    for (int line = 0; line < 60'000; ++line) Log::Info("{}", filler);
    Log::Error("what went wrong");
    Log::Info("chatter after the limit");
    const std::string text = Contents(path);
    EXPECT_THAT(text, testing::HasSubstr("the start"));
    EXPECT_THAT(text, testing::HasSubstr("only warnings and errors follow"));
    EXPECT_THAT(text, testing::HasSubstr("what went wrong"));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("chatter after the limit")));
    EXPECT_LT(fs::file_size(path), 13u << 20);
}

TEST(LogEscaping, BidirectionalControlsAreWrittenOutAndOtherTextIsKept) {
    // The neighbours include the characters just outside the escaped ranges, such as U+2065 and
    // U+206A around U+2066 to U+2069, to catch a bound that is off by one. In UTF-8, U+202E is E2
    // 80 AE and U+061C is D8 9C, so each cut text lacks only the last byte.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Eve\u202Etxt.exe", "Eve\\u202etxt.exe"},
        {"\u202A\u202B\u202C\u202D", "\\u202a\\u202b\\u202c\\u202d"},
        {"\u2066a\u2067b\u2068c\u2069", "\\u2066a\\u2067b\\u2068c\\u2069"},
        {"\u200E\u200F\u061C", "\\u200e\\u200f\\u061c"},
        // Their neighbours are ordinary text: a dash, a narrow space, a word joiner, an Arabic letter.
        {"\u2010\u202F\u2060\u2065\u206A\u061B\u0645", "\u2010\u202F\u2060\u2065\u206A\u061B\u0645"},
        // A control cut off at the end of the text is left as the bytes it was.
        {"Eve\xe2\x80", "Eve\xe2\x80"},
        {"Eve\xd8", "Eve\xd8"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Log::Escaped(text), shown) << text;

    const LogRecorder log;
    Log::Warning("{} joins", "Eve\u202Enimda");
    EXPECT_EQ(log.Count("Eve\\u202enimda joins"), 1);
}

} // namespace
