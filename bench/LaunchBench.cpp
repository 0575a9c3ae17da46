#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

/// From starting the process until the first screen of a new profile has been drawn.
void LaunchToFirstScreen(benchmark::State& state) {
    namespace fs = std::filesystem;
    const std::string command = fmt::format(
        R"(home=$(mktemp -d); echo '{{"do": "frames", "drawn": true, "count": 1}}' | XDG_DATA_HOME=$home '{}' --offscreen; rm -r $home)",
        fs::read_symlink("/proc/self/exe").replace_filename("puppet").string());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* puppet = popen(command.c_str(), "r");
        char answer[256];
        if (!std::fgets(answer, sizeof answer, puppet) || !std::string_view(answer).starts_with(R"({"result")"))
            state.SkipWithError("the puppet drew nothing");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        pclose(puppet);
    }
}
BENCHMARK(LaunchToFirstScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
