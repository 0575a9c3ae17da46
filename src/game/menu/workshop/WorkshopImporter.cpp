/*
 * Loads a map folder as a coroutine that reads a fixed list of files in order and maps each one's
 * progress into its own band of the whole. A load begins with ReadScene, called by code or set off
 * by one of two flags polled in OnUpdate. Fix-ups queued meanwhile run after the last file, and
 * then the end callback is called. The progress callback and the queue belong to the single
 * instance, so loads share them.
 */
#include "game/menu/workshop/WorkshopImporter.h"

#include "core/Files.h"
#include "engine/platform/Platform.h"
#include "game/framework/Singleton.h"

#include <future>

namespace game {

namespace {

struct DataFile {
    const char* Name;
    /// Its band of the progress.
    float From, To;
};

// Each band begins where the one before ends, so the reported progress never steps back from file
// to file.
constexpr std::array<DataFile, 5> DataFiles{{
    {"MeshData.dat", 0, 0.1f},
    {"TextureData.dat", 0.1f, 0.5f},
    {"MaterialData.dat", 0.5f, 0.6f},
    {"TerrainData.dat", 0.6f, 0.8f},
    {"HierarchyData.dat", 0.8f, 1},
}};

// Turns a file error into an empty optional, so a file that is merely empty still counts as read.
std::optional<std::string> ReadWhole(const std::string& path) {
    try {
        return Files::Read(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

} // namespace

REGISTER_COMPONENT(WorkshopImporter, Component);

void WorkshopImporter::Describe(TypeInfo<WorkshopImporter>& type) {
    type.Field("EmulateRead", &WorkshopImporter::EmulateRead)
        .Field("ReadSceneName", &WorkshopImporter::ReadSceneName)
        .Field("StartRead", &WorkshopImporter::StartRead)
        .Field("ScenePath", &WorkshopImporter::ScenePath);
}

void WorkshopImporter::OnCreate() {
    RegisterForTheRun(instance, *this);
}

void WorkshopImporter::OnUpdate() {
    // The exchange lowers the flag as it is read, so one request starts one load.
    if (std::exchange(EmulateRead, false)) ReadScene(Platform::DataFolder() + "/Workshop/" + ReadSceneName + "/");
    if (std::exchange(StartRead, false)) ReadScene(ScenePath);
}

void WorkshopImporter::ReadScene(std::string folder, std::function<void()> onEnd, Progress onProgress) {
    instance->MinProgress = 0;
    instance->MaxProgress = 1;
    instance->ProgressChanged(0);
    instance->LoadingProgressChangedCallback = std::move(onProgress);
    instance->Start(instance->Load(std::move(folder), std::move(onEnd)));
}

void WorkshopImporter::ProgressChanged(float progress) const {
    // Half of the texture file, in the band 0.1 to 0.5, is reported as 0.1 + 0.5 * 0.4 = 0.3.
    if (LoadingProgressChangedCallback)
        LoadingProgressChangedCallback(MinProgress + Clamp(progress, 0.0f, 1.0f) * (MaxProgress - MinProgress));
}

void WorkshopImporter::InvokeWaitings() {
    // The queue is emptied before the first call, so a fix-up may add another without disturbing
    // the loop; the new one waits for the next call.
    for (const auto& fixUp : std::exchange(InvokeAfterAll, {})) fixUp();
}

Routine WorkshopImporter::Load(std::string folder, std::function<void()> onEnd) {
    // Drops fix-ups left behind by a load that ended early.
    InvokeAfterAll.clear();
    if (!folder.ends_with('/')) folder += '/';
    for (const DataFile& file : DataFiles) {
        co_await EndOfFrame();
        const bool first = &file == &DataFiles.front();
        MinProgress = file.From;
        MaxProgress = file.To;
        if (!first) ProgressChanged(0);
        // The read runs on its own thread and is polled once a frame, because waiting on the
        // future here would stall the main thread.
        auto reading = std::async(std::launch::async, ReadWhole, folder + file.Name);
        while (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await EndOfFrame();
        if (!reading.get()) {
            Log::Error("[WorkshopImporter] Cannot read {}{}", folder, file.Name);
            LoadingProgressChangedCallback = {};
            co_return;
        }
        if (first) ProgressChanged(1);
    }
    // Runs before the final progress and the end callback, so both come after the fix-ups are
    // done.
    InvokeWaitings();
    ProgressChanged(1);
    LoadingProgressChangedCallback = {};
    co_await EndOfFrame();
    if (onEnd) onEnd();
}

} // namespace game
