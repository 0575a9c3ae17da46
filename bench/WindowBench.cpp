// The game as a player sees it: `velmora` itself in a 1280x720 window on an X server of its own, played with a real
// mouse beside 23 scripted clients, its frames timed from outside it by the frame clock that is loaded into it. The
// floor is measured in the match, while the others play on and the game is held still.
//
// WINDOW_BENCH_BEFORE names another build's `velmora`, walked through the same screens in the same run, so that each
// figure is also a ratio to it; WINDOW_BENCH_ROUNDS walks both that many times in turn. WINDOW_BENCH_PICTURES names a
// folder for a screenshot of each screen measured.
#include "DrawingBench.h"
#include "frameclock/FrameLog.h"
#include "support/GameWindow.h"
#include "support/TestServer.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <list>
#include <map>
#include <thread>

namespace {

using namespace support;
using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 WindowSize{1280, 720};
constexpr int Players = 24;
/// How long the room may take to have every player alive.
constexpr int SeatingSeconds = 180;
/// How long each screen is watched, after it has had a moment to settle. The match is watched for longer, as what
/// makes its worst frames (a player's return, the terrain's change of detail) comes every few seconds.
constexpr auto Watch = std::chrono::seconds(6);
constexpr auto MatchWatch = std::chrono::seconds(30);
constexpr auto Settle = std::chrono::milliseconds(1500);

/// The file that the frame clock writes into, mapped to read.
class FrameLogFile {
public:
    FrameLogFile() : path(folder / "frames") {
        const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (file < 0 || ftruncate(file, sizeof(bench::FrameLog)) != 0) throw std::runtime_error("no frame log");
        void* mapped = mmap(nullptr, sizeof(bench::FrameLog), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        close(file);
        if (mapped == MAP_FAILED) throw std::runtime_error("no frame log");
        log = static_cast<bench::FrameLog*>(mapped);
    }
    ~FrameLogFile() { munmap(log, sizeof(bench::FrameLog)); }
    FrameLogFile(const FrameLogFile&) = delete;
    FrameLogFile& operator=(const FrameLogFile&) = delete;

    /// What the game's environment needs for the clock to write here. It asks for the X window in so many words: a
    /// floor measured earlier in this process drew offscreen, which the window library notes in the environment.
    std::vector<std::string> Environment() const {
        return {"LD_PRELOAD=" + ProgramPath("libframeclock.so"), std::string(bench::FrameLog::Variable) + "=" + path,
                "SDL_VIDEODRIVER=x11"};
    }

    std::uint64_t Count() const { return log->Count.load(std::memory_order_acquire); }
    /// The game's process, known once it has presented a frame.
    int Process() const { return log->Process.load(std::memory_order_relaxed); }
    const bench::FrameStamp& At(std::uint64_t frame) const { return log->Stamps[frame % bench::FrameLog::Capacity]; }

private:
    TempFolder folder;
    std::string path;
    bench::FrameLog* log = nullptr;
};

/// What the frames of one screen took: medians, the 99th percentile and the worst frame, in milliseconds.
struct Figures {
    double Median = 0;
    double P99 = 0;
    double Worst = 0;
    double ProcessCpu = 0;
    double Allocations = 0;
    double AllocationsMost = 0;
    double OtherAllocations = 0;
    double OtherAllocationsMost = 0;
    /// The bare-GL floor beside it, on the wall and in processor time; measured in the match only.
    double Floor = 0;
    double FloorCpu = 0;
};

/// Every figure, named as the benchmark reports it.
constexpr std::pair<const char*, double Figures::*> FigureNames[] = {
    {"Median", &Figures::Median},
    {"P99", &Figures::P99},
    {"Worst", &Figures::Worst},
    {"ProcessCpu", &Figures::ProcessCpu},
    {"Allocations", &Figures::Allocations},
    {"AllocationsMost", &Figures::AllocationsMost},
    {"OtherAllocations", &Figures::OtherAllocations},
    {"OtherAllocationsMost", &Figures::OtherAllocationsMost},
};

template <typename T>
T At(std::vector<T> values, double share) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

/// The frames that the game presents while the screen is watched.
Figures WatchFrames(const FrameLogFile& log, std::chrono::seconds watch = Watch) {
    std::this_thread::sleep_for(Settle);
    const std::uint64_t first = log.Count();
    std::this_thread::sleep_for(watch);
    const std::uint64_t last = log.Count();
    if (last < first + 3) throw std::runtime_error("the game presented almost nothing");
    constexpr double Milli = 1e-6;
    std::vector<double> lengths, processor, allocations, otherAllocations;
    for (std::uint64_t frame = first + 1; frame < last; ++frame) {
        const bench::FrameStamp& before = log.At(frame - 1);
        const bench::FrameStamp& now = log.At(frame);
        lengths.push_back(static_cast<double>(now.WallNanoseconds - before.WallNanoseconds) * Milli);
        processor.push_back(static_cast<double>(now.ProcessorNanoseconds - before.ProcessorNanoseconds) * Milli);
        allocations.push_back(static_cast<double>(now.Allocations));
        otherAllocations.push_back(static_cast<double>(now.OtherAllocations));
    }
    const auto most = [](const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); };
    return {.Median = At(lengths, 0.5),
            .P99 = At(lengths, 0.99),
            .Worst = most(lengths),
            .ProcessCpu = At(processor, 0.5),
            .Allocations = At(allocations, 0.5),
            .AllocationsMost = most(allocations),
            .OtherAllocations = At(otherAllocations, 0.5),
            .OtherAllocationsMost = most(otherAllocations)};
}

/// The bare-GL floor, measured while the room plays on around the game and the game itself is held still, so that it
/// sees the load that the game's frames saw, less the game's own.
bench::FloorFrame FloorBesideGame(const FrameLogFile& log) {
    const int game = log.Process();
    if (game <= 0) throw std::runtime_error("the game's process is not known");
    const auto hold = [game](bool still) {
        if (kill(game, still ? SIGSTOP : SIGCONT) != 0) throw std::runtime_error("the game cannot be held still");
    };
    try {
        return bench::BareGlFrame(hold);
    } catch (...) {
        kill(game, SIGCONT);
        throw;
    }
}

/// Waits until the room holds every player and each of them is alive; otherwise says how many were.
void WaitForEveryoneAlive(Client& master) {
    const auto start = Clock::now();
    Json alive;
    while (Clock::now() - start < std::chrono::seconds(SeatingSeconds)) {
        alive = master.Read("PlayerOnServer_Main.PlayerAlive", {{"all", true}});
        const Json::Array& each = alive.Items();
        if (each.size() == Players &&
            std::all_of(each.begin(), each.end(), [](const Json& one) { return one == true; }))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    throw std::runtime_error(
        fmt::format("the room did not have all {} players alive in {} s: {}", Players, SeatingSeconds, alive.Dump()));
}

/// Opens a page of the main menu through its tab, clicking until most of the screen has changed: the page's own
/// buttons lie where the last page's were, so a lost click would press one of them next.
void OpenTab(GameWindow& game, std::string_view tab) {
    constexpr int Apart = 60;
    const GameWindow::Pixels before = game.Capture();
    const auto changed = [&] {
        const GameWindow::Pixels now = game.Capture();
        if (now.Rgb.size() != before.Rgb.size()) return true;
        std::size_t differ = 0;
        for (std::size_t at = 0; at + 2 < now.Rgb.size(); at += 3) {
            int distance = 0;
            for (std::size_t channel = 0; channel < 3; ++channel)
                distance += std::abs(int{now.Rgb[at + channel]} - int{before.Rgb[at + channel]});
            differ += distance > Apart;
        }
        return differ * 4 > now.Rgb.size() / 3;
    };
    if (!game.ClickUntil(tab, changed))
        throw std::runtime_error(fmt::format("{} opened no page; the screen is in {}", tab, game.Picture()));
}

/// The screens that are measured, in the order they are walked through.
const std::array<const char*, 4> Screens{"menu", "shop", "match", "vote"};

/// Starts that build of the game with a guest who has played before, and walks it through the main menu, the shop,
/// a match of free-for-all on Village among scripted clients that run about and fire, and the map vote at its end.
std::map<std::string, Figures> Walk(const std::string& program, const std::string& side) {
    const char* pictures = std::getenv("WINDOW_BENCH_PICTURES");
    const auto picture = [&](GameWindow& game, const std::string& screen) {
        if (pictures) game.Screenshot(fmt::format("{}/{}-{}.png", pictures, screen, side));
    };
    TestServer server;
    ClientOptions options = server.Options();
    std::list<Client> others;
    for (int i = 0; i + 1 < Players; ++i) {
        Client& client = others.emplace_back(options);
        client.Do("signin", {{"name", fmt::format("Player {}", i)}});
        client.Do(i == 0 ? "host" : "join",
                  i == 0 ? With{{"mode", "FFA"}, {"map", "Village"}, {"seats", Players}} : With{});
    }
    Client& master = others.front();

    FrameLogFile log;
    GameAtMenu vera(options, "Vera",
                    {.Size = WindowSize, .Program = program, .Environment = log.Environment(), .DrawingThreads = 0});
    GameWindow& game = vera.Game;

    std::map<std::string, Figures> figures;
    figures["menu"] = WatchFrames(log);
    picture(game, "menu");

    OpenTab(game, "Tabs/Shop");
    figures["shop"] = WatchFrames(log);
    picture(game, "shop");
    OpenTab(game, "Tabs/Home");

    vera.JoinFirstRoom();
    WaitForEveryoneAlive(master);
    for (Client& client : others) client.Do("romp");
    figures["match"] = WatchFrames(log, MatchWatch);
    const bench::FloorFrame floor = FloorBesideGame(log);
    figures["match"].Floor = floor.Wall;
    figures["match"].FloorCpu = floor.ProcessCpu;
    picture(game, "match");

    master.Call("MapChanger.StartMapChange");
    master.WaitFor("MapChanger.MapChangeInProgress", true);
    figures["vote"] = WatchFrames(log);
    picture(game, "vote");
    // Here, and not in the destructors, so that an unclean end fails the benchmark.
    game.Quit();
    for (Client& client : others) client.Quit();
    return figures;
}

void Report(benchmark::State& state, const std::map<std::string, Figures>& figures, const std::string& suffix) {
    for (const auto& [screen, figure] : figures)
        for (const auto& [name, member] : FigureNames) state.counters[screen + name + suffix] = figure.*member;
    if (!figures.contains("match")) return;
    state.counters["floor" + suffix] = figures.at("match").Floor;
    state.counters["floorCpu" + suffix] = figures.at("match").FloorCpu;
}

/// The middle of several walks, figure by figure; the worst frame and the most allocations are the worst of all.
std::map<std::string, Figures> Middle(const std::vector<std::map<std::string, Figures>>& walks) {
    std::map<std::string, Figures> middle;
    if (walks.empty()) return middle;
    for (const auto& [screen, unused] : walks.front()) {
        const auto of = [&](double Figures::*figure) {
            std::vector<double> values;
            for (const auto& walk : walks) values.push_back(walk.at(screen).*figure);
            const bool worst = figure == &Figures::Worst || figure == &Figures::AllocationsMost ||
                               figure == &Figures::OtherAllocationsMost;
            return worst ? *std::max_element(values.begin(), values.end()) : At(values, 0.5);
        };
        Figures& figures = middle[screen];
        for (const auto& [name, member] : FigureNames) figures.*member = of(member);
        figures.Floor = of(&Figures::Floor);
        figures.FloorCpu = of(&Figures::FloorCpu);
    }
    return middle;
}

/// Each screen's frame on the wall, its ratio to the bare-GL floor measured beside the match, and to the build before;
/// with WINDOW_BENCH_ROUNDS, the two builds take turns that many times and each figure is the middle one.
void WindowFrame(benchmark::State& state) {
    const char* before = std::getenv("WINDOW_BENCH_BEFORE");
    const char* rounds = std::getenv("WINDOW_BENCH_ROUNDS");
    const int count = rounds ? std::max(1, std::atoi(rounds)) : 1;
    for (auto _ : state) {
        std::vector<std::map<std::string, Figures>> ours, others;
        try {
            for (int round = 0; round < count; ++round) {
                ours.push_back(Walk(ProgramPath("velmora"), "this"));
                if (before) others.push_back(Walk(before, "before"));
            }
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        const std::map<std::string, Figures> mine = Middle(ours), theirs = Middle(others);
        const double floor = mine.at("match").Floor;
        const double floorCpu = mine.at("match").FloorCpu;
        state.SetIterationTime(mine.at("match").Median / 1000);
        Report(state, mine, "");
        Report(state, theirs, "Before");
        if (before) state.counters["floorToBefore"] = floor / theirs.at("match").Floor;
        for (const char* screen : Screens) {
            state.counters[std::string(screen) + "ToFloor"] = mine.at(screen).Median / floor;
            state.counters[std::string(screen) + "CpuToFloor"] = mine.at(screen).ProcessCpu / floorCpu;
            state.counters[std::string(screen) + "ToMatch"] = mine.at(screen).Median / mine.at("match").Median;
            if (!before) continue;
            state.counters[std::string(screen) + "ToBefore"] = mine.at(screen).Median / theirs.at(screen).Median;
            state.counters[std::string(screen) + "CpuToBefore"] =
                mine.at(screen).ProcessCpu / theirs.at(screen).ProcessCpu;
        }
    }
}
BENCHMARK(WindowFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
