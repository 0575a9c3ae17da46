// What a room keeps for later players, without a network.
#include "server/internal/RoomBuffer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace protocol;
using server::RoomBuffer;

constexpr std::uint64_t Leaver = 99;

/// A room where two others keep `theirs` objects, each with a call, and the leaver `his`, each with a call of his and
/// one of theirs.
RoomBuffer Filled(int theirs, int his) {
    RoomBuffer buffer(server::BufferLimits{
        .RoomEntries = 1 << 30, .RoomBytes = 1 << 30, .SenderEntries = 1 << 30, .SenderBytes = 1 << 30});
    buffer.Add(CustomDataPacket{"LevelChange", 1, true, true, true});
    const auto add = [&](std::uint64_t owner, std::uint32_t view, std::uint64_t caller) {
        buffer.Add(InstantiatePacket{owner, 0, {{"Kite", view, owner}, {"Tail", view + 1, owner}}});
        buffer.Add(RPCPacket{caller, view, false, RpcTarget::AllBuffered, {}, core::Bytes(12, 1)}, caller);
    };
    for (int i = 0; i < theirs; ++i) add(1 + i % 2, static_cast<std::uint32_t>(10'000 + 2 * i), 1);
    for (int i = 0; i < his; ++i) {
        add(Leaver, static_cast<std::uint32_t>(1'000'000 + 2 * i), Leaver);
        buffer.Add(RPCPacket{2,
                             static_cast<std::uint32_t>(1'000'001 + 2 * i),
                             false,
                             RpcTarget::AllBuffered,
                             {},
                             core::Bytes(12, 2)},
                   2);
    }
    return buffer;
}

/// A leaver's objects go, with every call on them, beside what the others keep.
void RoomBufferLeave(benchmark::State& state) {
    const auto his = static_cast<int>(state.range(0)), theirs = static_cast<int>(state.range(1));
    std::optional<RoomBuffer> buffer;
    for (auto _ : state) {
        state.PauseTiming();
        buffer.reset();
        buffer.emplace(Filled(theirs, his));
        state.ResumeTiming();
        for (const std::uint32_t root : buffer->Leave(Leaver)) benchmark::DoNotOptimize(buffer->DestroyObject(root));
    }
}
BENCHMARK(RoomBufferLeave)
    ->ArgNames({"his objects", "theirs"})
    ->ArgsProduct({{1'000, 10'000}, {0, 10'000, 100'000}})
    ->Unit(benchmark::kMillisecond);

} // namespace
