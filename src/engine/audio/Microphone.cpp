/*
 * Records through SDL's own queue instead of a callback: SDL gathers the samples, and Read takes
 * them out when enough are there.
 */
#include "engine/audio/Microphone.h"

#include "core/Log.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<Microphone> Microphone::Open(int sampleRate) {
    constexpr Uint16 SamplesInPiece = 512;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        std::unique_ptr<Microphone> microphone(new Microphone);
        const SDL_AudioSpec format{
            .freq = sampleRate, .format = AUDIO_S16SYS, .channels = 1, .samples = SamplesInPiece};
        // If this fails, leaving the block destroys the object, whose destructor gives back the
        // audio subsystem.
        microphone->device = SDL_OpenAudioDevice(nullptr, SDL_TRUE, &format, nullptr, 0);
        if (microphone->device != 0) {
            // SDL opens a device paused, so nothing is recorded before this.
            SDL_PauseAudioDevice(microphone->device, SDL_FALSE);
            return microphone;
        }
    }
    core::Log::Warning("No microphone was found: {}", SDL_GetError());
    return nullptr;
}

Microphone::~Microphone() {
    if (device != 0) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Microphone::Read(std::span<std::int16_t> samples) {
    const auto bytes = static_cast<Uint32>(samples.size_bytes());
    // The size is checked first because SDL would otherwise hand over a part and remove it from
    // the queue.
    return SDL_GetQueuedAudioSize(device) >= bytes && SDL_DequeueAudio(device, samples.data(), bytes) == bytes;
}

} // namespace engine
