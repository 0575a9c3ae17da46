#pragma once

#include "game/Game.h"

namespace game {

/// Reads the five data files of a user's map, one at a time and off the main thread. It decodes none of them.
class WorkshopImporter : public Component {
public:
    static void Describe(TypeInfo<WorkshopImporter>& type);
    static inline Ref<WorkshopImporter> instance;
    using Progress = std::function<void(float)>;

    /// A file that cannot be read is logged and ends the load, without `onEnd`.
    static void ReadScene(std::string folder, std::function<void()> onEnd = {}, Progress onProgress = {});
    /// Reports a fraction of the current file's band.
    void ProgressChanged(float progress) const;
    /// Defers a fix-up until the hierarchy has been read.
    void AddToInvokeList(std::function<void()> fixUp) { InvokeAfterAll.push_back(std::move(fixUp)); }
    void InvokeWaitings();

    /// Asks for the map of that name in the data folder.
    bool EmulateRead = false;
    std::string ReadSceneName;
    /// Asks for that folder.
    bool StartRead = false;
    std::string ScenePath;

private:
    void OnCreate() override;
    void OnUpdate() override;
    Routine Load(std::string folder, std::function<void()> onEnd);

    Progress LoadingProgressChangedCallback;
    std::vector<std::function<void()>> InvokeAfterAll;
    float MinProgress = 0;
    float MaxProgress = 1;
};

} // namespace game
