/*
 * Runs a voice session as host or client, with the concrete ends made by the derived class. A
 * host's client skips the network: its packets go straight into the server, which answers through
 * a callback.
 */
#include "voice/CommsNetwork.h"

namespace voice {
namespace {

/// The host's own end, which speaks to the server directly.
class HostClient final : public VoiceClient {
public:
    HostClient(VoiceServer& server, PeerID self) : server(server), self(self) {
        server.SetLocalPeer(self, [this](ByteView packet) { Receive(packet); });
    }

private:
    void SendReliable(ByteView packet) override { server.Receive(self, packet); }
    void SendUnreliable(ByteView packet) override { server.Receive(self, packet); }

    VoiceServer& server;
    PeerID self;
};

} // namespace

REGISTER_COMPONENT(CommsNetwork, Component);

void CommsNetwork::Describe(TypeInfo<CommsNetwork>& type) {
    type.State("Mode", [](CommsNetwork& self) { return std::string(EnumName(self.Mode())); })
        .State("Welcome", [](CommsNetwork& self) { return self.client && self.client->IsWelcome(); });
}

void CommsNetwork::RunAsHost(PeerID self) {
    Stop();
    server = CreateServer();
    server->Connect();
    client = std::make_unique<HostClient>(*server, self);
}

void CommsNetwork::RunAsClient() {
    Stop();
    client = CreateClient();
    client->Connect();
}

void CommsNetwork::Stop() {
    // The client goes first, since a host's client refers to the server. Emptying the field before
    // Disconnect means a nested Stop finds nothing to end.
    if (client) std::exchange(client, nullptr)->Disconnect();
    if (server) std::exchange(server, nullptr)->Disconnect();
}

} // namespace voice
