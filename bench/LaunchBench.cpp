// The launch as a player sees it: the game itself in a real window on an X server of its own.
#include "support/Process.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <thread>

namespace {

using namespace support;
using Clock = std::chrono::steady_clock;

constexpr int Width = 1280;
constexpr int Height = 720;
/// Xvfb's screen is black until the game first draws, and the first screen covers it with colour.
constexpr double DrawnShare = 0.2;
constexpr std::chrono::seconds Patience(20);

/// A virtual screen whose pixels can be read straight from a file, so that watching costs the game nothing.
class VirtualScreen {
public:
    VirtualScreen() {
        for (display = 150; std::filesystem::exists(fmt::format("/tmp/.X{}-lock", display)); ++display) {
        }
        server.emplace(std::vector<std::string>{"Xvfb", fmt::format(":{}", display), "-screen", "0",
                                                fmt::format("{}x{}x24", Width, Height), "-br", "-nolisten", "tcp",
                                                "-fbdir", folder.Path()});
        const auto deadline = Clock::now() + Patience;
        while (!Map() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~VirtualScreen() {
        if (pixels) munmap(const_cast<std::uint8_t*>(pixels), size);
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool IsUp() const { return pixels != nullptr; }
    std::string Display() const { return fmt::format(":{}", display); }

    /// The share of the screen that is not black.
    double LitShare() const {
        const std::span<const std::uint8_t> screen(pixels + offset, static_cast<std::size_t>(Width * Height * 4));
        std::size_t lit = 0;
        // Every fourth pixel is plenty, and keeps the watcher off the cores that the game wants.
        for (std::size_t at = 0; at + 4 <= screen.size(); at += 16)
            if (screen[at] > 8 || screen[at + 1] > 8 || screen[at + 2] > 8) ++lit;
        return static_cast<double>(lit) * 4 / (Width * Height);
    }

private:
    /// The file is an XWD picture: a header of big-endian words, a colour map, then the pixels.
    bool Map() {
        const int file = open((folder / "Xvfb_screen0").c_str(), O_RDONLY);
        if (file < 0) return false;
        struct stat status {};
        fstat(file, &status);
        size = static_cast<std::size_t>(status.st_size);
        void* mapped = size > 100 ? mmap(nullptr, size, PROT_READ, MAP_SHARED, file, 0) : MAP_FAILED;
        close(file);
        if (mapped == MAP_FAILED) return false;
        pixels = static_cast<const std::uint8_t*>(mapped);
        const auto word = [&](int index) {
            const std::uint8_t* at = pixels + index * 4;
            return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
        };
        constexpr int HeaderSize = 0, ColourCount = 19;
        offset = word(HeaderSize) + word(ColourCount) * 12;
        return offset + static_cast<std::size_t>(Width * Height * 4) <= size;
    }

    TempFolder folder;
    int display = 0;
    std::optional<Process> server;
    const std::uint8_t* pixels = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
};

/// From starting `velmora` with a new profile until its window shows the first screen.
void LaunchToFirstScreen(benchmark::State& state) {
    VirtualScreen screen;
    if (!screen.IsUp()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        // The last game's window must be gone first.
        while (screen.LitShare() >= DrawnShare) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const TempFolder home;
        const auto start = Clock::now();
        Process game({ProgramPath("velmora"), "--size", fmt::format("{}x{}", Width, Height), "--port", "0", "--mute"},
                     {"XDG_DATA_HOME=" + home.Path(), "DISPLAY=" + screen.Display(), "SDL_AUDIODRIVER=dummy"});
        while (screen.LitShare() < DrawnShare && Clock::now() - start < Patience)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        const auto shown = Clock::now();
        if (shown - start >= Patience) state.SkipWithError("the game drew nothing");
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        game.Terminate();
        game.Finish(5);
    }
}
BENCHMARK(LaunchToFirstScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
