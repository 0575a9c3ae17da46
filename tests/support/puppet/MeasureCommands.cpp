// For the benchmarks that run whole clients.
#include "core/Files.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "support/puppet/Command.h"
#include "support/puppet/CountingAllocator.h"
#include "transport/Host.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <ctime>

using namespace puppet;

namespace {

double Milliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

double Megabytes(std::string_view entry) {
    const std::string status = Files::Read("/proc/self/status").value();
    return std::stod(status.substr(status.find(entry) + entry.size())) / 1024;
}

/// Runs, turns, jumps, fires and reloads at random, for good.
Routine Romp(app::Application&) {
    constexpr KeyCode keys[] = {KeyCode::W, KeyCode::A, KeyCode::D, KeyCode::Space, KeyCode::Mouse0, KeyCode::R};
    while (true) {
        for (const KeyCode key : keys) {
            const bool down = Random::Float() < (key == KeyCode::R ? 0.1f : key == KeyCode::W ? 0.9f : 0.5f);
            Input::Post({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key, Input::PointerPosition()});
        }
        const Vec2 turn(Random::Float(-12, 12), 0);
        for (int frame = 0; frame < 30; ++frame) {
            Input::Post({.What = InputEvent::Kind::PointerMove, .Position = Input::PointerPosition(), .Delta = turn});
            co_await NextFrame();
        }
    }
}

} // namespace

PUPPET_COMMAND(romp) {
    Scenes::Find("Puppet")->GetTransform().Start(Romp(command.Application));
    co_return;
}

PUPPET_COMMAND(draw) {
    command.Application.GetWorld().Drawing = true;
    co_return;
}

PUPPET_COMMAND(frames) {
    // A drawn frame is timed on the wall, since the software renderer works on threads of its own.
    const bool drawn = command.Get<bool>("drawn");
    const clockid_t clock = drawn ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID;
    const int cap = Screen::FrameCap();
    Screen::SetFrameCap(0);
    command.Application.GetWorld().Drawing = drawn;
    const int count = std::max(command.Get("count", 600), 1);
    std::vector<double> lengths;
    std::vector<std::uint64_t> allocations;
    lengths.reserve(static_cast<std::size_t>(count));
    allocations.reserve(static_cast<std::size_t>(count));
    const double processStart = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const std::uint64_t everyThreadStart = Allocations().EveryThread;
    for (int left = count; left > 0; --left) {
        const double start = Milliseconds(clock);
        const std::uint64_t allocated = Allocations().ThisThread;
        co_await NextFrame();
        if (drawn) glFinish();
        lengths.push_back(Milliseconds(clock) - start);
        allocations.push_back(Allocations().ThisThread - allocated);
    }
    const double processMilliseconds = Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    const std::uint64_t everyThread = Allocations().EveryThread - everyThreadStart;
    command.Application.GetWorld().Drawing = false;
    Screen::SetFrameCap(cap);
    std::sort(lengths.begin(), lengths.end());
    std::sort(allocations.begin(), allocations.end());
    command.Result.Set("median", lengths.at(lengths.size() / 2))
        .Set("p99", lengths.at(lengths.size() * 99 / 100))
        .Set("worst", lengths.back())
        // The whole process, its network and renderer threads too, for each frame.
        .Set("processCpu", processMilliseconds / count)
        .Set("allocationsMedian", static_cast<double>(allocations.at(allocations.size() / 2)))
        .Set("allocationsMost", static_cast<double>(allocations.back()))
        .Set("allocationsEveryThread", static_cast<double>(everyThread) / count);
    if (drawn)
        command.Result.Set("draws", Graphics::LastFrame().Draws).Set("triangles", Graphics::LastFrame().Triangles);
}

PUPPET_COMMAND(traffic) {
    const transport::Traffic carried = transport::CarriedSoFar();
    command.Result.Set("datagrams", static_cast<double>(carried.Datagrams))
        .Set("bytes", static_cast<double>(carried.Bytes));
    co_return;
}

PUPPET_COMMAND(memory) {
    command.Result.Set("now", Megabytes("VmRSS:")).Set("peak", Megabytes("VmHWM:"));
    co_return;
}
