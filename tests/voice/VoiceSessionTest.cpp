/*
 * Runs VoiceComms in the engine with a hum as its microphone and a listener that measures how long
 * the hum is heard. What the client sends unreliably goes through Carry, which drops it or gives
 * it a due time, and OnUpdate hands it back to the same client once that time has come. The last
 * test leaves the session aside and checks packet decoding.
 */
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"
#include "support/Hum.h"
#include "voice/VoiceComms.h"

#include <random>

namespace {

using namespace voice;

// Source and listener must share this pitch, or Heard would measure a tone that nobody plays.
constexpr float Pitch = 300;

/// Sends a client's speech straight back to it as another talker's, through a channel that loses and delays.
class EchoNetwork : public CommsNetwork {
public:
    struct Echo : VoiceClient {
        explicit Echo(EchoNetwork& network) : Network(network) {}
        void SendReliable(ByteView) override {}
        void SendUnreliable(ByteView packet) override { Network.Carry(packet); }
        EchoNetwork& Network;
    };

    void Carry(ByteView packet) {
        // Counted before the loss is rolled, so lost packets are included.
        BytesSent += packet.size();
        std::uniform_real_distribution<double> share;
        // The share lies in [0, 1), so a Loss of 0 drops nothing and 0.1 drops about one in ten.
        // Each packet draws its own delay, which lets a later one overtake an earlier one.
        if (share(random) >= Loss)
            underWay.emplace(Time::Now() + share(random) * Jitter, Bytes(packet.begin(), packet.end()));
    }

    double Loss = 0;
    double Jitter = 0;
    std::size_t BytesSent = 0;

private:
    std::unique_ptr<VoiceServer> CreateServer() override { return nullptr; }
    std::unique_ptr<VoiceClient> CreateClient() override { return std::make_unique<Echo>(*this); }
    void OnStart() override { RunAsClient(); }
    void OnUpdate() override {
        // The packet leaves the map before the client receives it, so anything sent in response
        // can be added to the map meanwhile.
        while (!underWay.empty() && underWay.begin()->first <= Time::Now())
            Client()->Receive(underWay.extract(underWay.begin()).mapped());
    }

    // The fixed seed repeats the same random sequence in every run.
    std::mt19937 random{7};
    std::multimap<double, Bytes> underWay;
};
REGISTER_COMPONENT(EchoNetwork, CommsNetwork);

class VoiceSession : public support::EngineTest {
protected:
    VoiceSession() {
        comms->Source = std::make_unique<support::Hum>(Pitch);
        comms->Sink = std::make_unique<support::Listener>();
    }
    // The cast holds only while Sink is the Listener set above; a test that replaces Sink must not
    // call this.
    double Heard() const { return static_cast<support::Listener&>(*comms->Sink).SecondsOf(Pitch); }

    const Ref<VoiceComms> comms = Spawn(R"({"VoiceComms": {}, "EchoNetwork": {}, "BroadcastTrigger": {"RoomName": "a"},
                                            "ReceiptTrigger": {"RoomName": "a"}})")
                                      ->Get<VoiceComms>();
    // Initialised from `comms`, so it must stay declared after it.
    EchoNetwork& network = *comms->Get<EchoNetwork>();
};

TEST_F(VoiceSession, SpeechSurvivesLossAndReordering) {
    network.Loss = 0.1;
    network.Jitter = 0.08;
    RunFor(10);
    EXPECT_GT(Heard(), 9);
    RecordProperty("BytesPerSecond", static_cast<int>(network.BytesSent / 10));
}

TEST_F(VoiceSession, TokensGateATrigger) {
    comms->Get<BroadcastTrigger>()->Tokens = {"key"};
    RunFor(1);
    // Not a single packet may leave while the trigger's token is missing from `comms`.
    EXPECT_EQ(network.BytesSent, 0u);
    comms->Tokens = {"key"};
    RunFor(1);
    EXPECT_GT(Heard(), 0.7);
}

TEST_F(VoiceSession, SpeechReachesTheSoundDevice) {
    AudioSystem::Current().SetDevice(AudioDevice::OpenLoopback());
    comms->Sink = SpeechSink::Default();
    int audibleFrames = 0;
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        const std::vector<Vec2> output = AudioSystem::Current().Device()->Listen(FrameLength);
        // A frame counts if any one sample passes 0.05; up to 14 of the 100 may stay quiet, which
        // leaves room for the start.
        audibleFrames += std::any_of(output.begin(), output.end(), [](Vec2 sample) { return sample.x > 0.05f; });
    }
    EXPECT_GT(audibleFrames, 85);
}

TEST_F(VoiceSession, TruncatedPacketsAreRefused) {
    const Bytes hello = Encode(Hello{3, {"0", "12"}});
    EXPECT_EQ(std::get<Hello>(*Decode(hello)).Listening, (Rooms{"0", "12"}));
    // Tries each proper prefix, the empty one included.
    for (std::size_t length = 0; length < hello.size(); ++length) EXPECT_FALSE(Decode(ByteView(hello).first(length)));
    Bytes huge = Encode(Speech{});
    // One byte over the limit.
    huge.resize(MaxPacketBytes + 1);
    EXPECT_FALSE(Decode(huge));
}

} // namespace
