#pragma once

#include "engine/Engine.h"
#include "voice/Session.h"

namespace voice {

using namespace engine;

enum class NetworkMode { None, Host, Client };

/// Base of the component, beside `VoiceComms`, that carries voice over a game's own network and decides who hosts.
class CommsNetwork : public Component {
public:
    static void Describe(TypeInfo<CommsNetwork>& type);

    NetworkMode Mode() const { return server ? NetworkMode::Host : client ? NetworkMode::Client : NetworkMode::None; }
    /// Null while stopped. The host has one too.
    VoiceClient* Client() const { return client.get(); }

    /// Each ends whatever session was running.
    void RunAsHost(PeerID self);
    void RunAsClient();
    void Stop();

protected:
    virtual std::unique_ptr<VoiceServer> CreateServer() = 0;
    virtual std::unique_ptr<VoiceClient> CreateClient() = 0;

    void OnDisable() override { Stop(); }

private:
    std::unique_ptr<VoiceServer> server;
    std::unique_ptr<VoiceClient> client;
};

} // namespace voice
