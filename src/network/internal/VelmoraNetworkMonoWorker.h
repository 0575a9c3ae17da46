#pragma once

#include "engine/scene/Component.h"

namespace network {

/// Runs, once a frame, what the network thread has left for the main thread. The network stops with it.
class VelmoraNetworkMonoWorker final : public engine::Component {
private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnQuit() override;
    void OnDestroy() override;

    void SceneChanged(const std::string& previous, const std::string& next);
};

} // namespace network
