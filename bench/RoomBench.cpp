// Real clients in a real room on this machine. Times are in milliseconds and memory in megabytes.
#include "DrawingBench.h"
#include "core/Files.h"
#include "core/Text.h"
#include "support/TestServer.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <list>

namespace {

using namespace support;

/// Players who run about and fire in free-for-all. The last to join is the one measured.
struct Room {
    Room(int players, const std::string& map, bool lastOneDraws) : Players(players) {
        for (int i = 0; i < players; ++i) {
            ClientOptions options = Server.Options();
            options.Drawing = lastOneDraws && i == players - 1;
            Client& client = Clients.emplace_back(options);
            client.Do("signin", {{"name", fmt::format("Player {}", i)}});
            if (i == 0)
                client.Do("host", {{"map", map}, {"seats", std::max(players, 24)}});
            else
                client.Do("join");
        }
        Clients.back().WaitFor("MainModeLoad.PlayersOnServer.size", players);
        Clients.back().WaitFor("Gamemode_Main.RoundInProgress", true);
        // Before anyone fires, so that every player has a character to move.
        Clients.back().WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(static_cast<std::size_t>(players), true),
                               {{"all", true}, {"timeout", 120}});
        for (Client& client : Clients) client.Do("romp");
        Clients.back().Do("frames", {{"count", 120}, {"drawn", lastOneDraws}});
    }

    /// Throws unless every client still answers and sees all the players in the room, so that no figure is taken
    /// with the traffic of fewer.
    void ExpectWhole() {
        int index = 0;
        for (Client& client : Clients) {
            const int seen = client.Read("MainModeLoad.PlayersOnServer.size").AsInt();
            if (seen != Players)
                throw std::runtime_error(fmt::format("player {} sees {} of {} in the room", index, seen, Players));
            ++index;
        }
    }

    int Players;
    TestServer Server;
    std::list<Client> Clients;
};

/// A process's user and system time.
double ProcessorSeconds(int process) {
    const std::vector<std::string> fields = core::Split(*core::Files::Read(fmt::format("/proc/{}/stat", process)), ' ');
    return (std::stod(fields.at(13)) + std::stod(fields.at(14))) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Everything that the measured client has sent and received, with the 28 bytes of UDP and IP each datagram bears.
double ClientBytes(Client& client) {
    constexpr double HeaderBytes = 28;
    const Json traffic = client.Do("traffic");
    return traffic["bytes"].AsDouble() + HeaderBytes * traffic["datagrams"].AsDouble();
}

/// The measured client's frames; the room must be whole before and after them.
void ReportFrames(benchmark::State& state, Room& room, bool drawn) {
    Client& client = room.Clients.back();
    room.ExpectWhole();
    const Json frames = client.Do("frames", {{"drawn", drawn}});
    room.ExpectWhole();
    state.SetIterationTime(frames["median"].AsDouble() / 1000);
    for (const char* figure : {"median", "p99", "worst", "processCpu", "allocationsMedian", "allocationsMost"})
        state.counters[figure] = frames[figure].AsDouble();
    if (drawn)
        for (const char* figure : {"draws", "triangles"}) state.counters[figure] = frames[figure].AsDouble();
    state.counters["peakMemory"] = client.Do("memory")["peak"].AsDouble();
}

/// Runs a room benchmark's body, and reports a broken room, or any other failure, as the benchmark's failure.
template <typename Body>
void Failing(benchmark::State& state, Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void RoomFrame(benchmark::State& state) {
    Failing(state, [&] {
        const auto players = static_cast<int>(state.range(0));
        Room room(players, "Village", false);
        Client& measured = room.Clients.back();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double serverBefore = ProcessorSeconds(room.Server.ProcessID());
            const double bytesBefore = ClientBytes(measured);
            ReportFrames(state, room, false);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.counters["serverCores"] = (ProcessorSeconds(room.Server.ProcessID()) - serverBefore) / seconds;
            state.counters["clientBytesPerSecond"] = (ClientBytes(measured) - bytesBefore) / seconds;
        }
    });
}
BENCHMARK(RoomFrame)->Arg(6)->Arg(12)->Arg(24)->Arg(48)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void RoomDrawnFrame(benchmark::State& state, const char* map) {
    Failing(state, [&] {
        Room room(24, map, true);
        for (auto _ : state) ReportFrames(state, room, true);
        // The other players take a good share of this machine's cores, so the floor is measured beside them too.
        const bench::FloorFrame floor = bench::BareGlFrame();
        state.counters["floorBesideRoom"] = floor.Wall;
        state.counters["floorCpuBesideRoom"] = floor.ProcessCpu;
        room.ExpectWhole();
    });
}
BENCHMARK_CAPTURE(RoomDrawnFrame, Village, "Village")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RoomDrawnFrame, Manor, "Manor")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void TwentyMapChanges(benchmark::State& state) {
    Room room(2, "Village", false);
    Client& master = room.Clients.front();
    for (Client& client : room.Clients) client.Do("speed", {{"factor", 10}});
    const auto changeMaps = [&](int count) {
        for (; count > 0; --count) {
            master.WaitFor("Gamemode_Main.RoundInProgress", true);
            master.Call("MapChanger.StartMapChange");
            master.WaitFor("MapChanger.MapChangeInProgress", true);
            master.WaitFor("MapChanger.MapChangeInProgress", false);
        }
        return master.Do("memory")["now"].AsDouble();
    };
    // The first changes fill the caches that last.
    state.counters["memoryBefore"] = changeMaps(8);
    for (auto _ : state) state.counters["memoryAfter"] = changeMaps(20);
}
BENCHMARK(TwentyMapChanges)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
