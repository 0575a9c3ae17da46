#include "support/Hum.h"
#include "support/puppet/Command.h"
#include "voice/VoiceComms.h"

using namespace puppet;

PUPPET_COMMAND(voice) {
    voice::VoiceComms& comms = *Scenes::FindFirst<voice::VoiceComms>();
    comms.Source = std::make_unique<support::Hum>(command.Get<float>("pitch"));
    comms.Sink = std::make_unique<support::Listener>();
    co_return;
}

PUPPET_COMMAND(heard) {
    const std::function<void()> attempt = [&] {
        const voice::VoiceComms& comms = *Scenes::FindFirst<voice::VoiceComms>();
        const auto& listener = dynamic_cast<const support::Listener&>(*comms.Sink);
        const double seconds = listener.SecondsOf(command.Get<float>("pitch"));
        if (seconds <= command.Get("above", -1.0)) throw std::runtime_error(fmt::format("heard it for {} s", seconds));
        command.Result = Json::Object{{"seconds", seconds},
                                      {"firstHeardAt", listener.FirstHeardAt},
                                      {"spokeAt", dynamic_cast<const support::Hum&>(*comms.Source).StartedAt}};
    };
    co_await Retry(command, attempt);
}
