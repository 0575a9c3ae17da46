/*
 * Plays sounds through OpenAL on a fixed set of sources, with one more for a queue of streamed
 * pieces. Play takes a sound's samples from a cache of buffers, filled on first use, and puts them
 * on the source that would be missed least. The voice number it returns leads Adjust and Stop to
 * that source until it is silenced or reused. Long sounds are synthesized on another thread, but
 * their buffers are filled on the caller's.
 */
#include "engine/audio/AudioDevice.h"

#include "core/Log.h"
#include "engine/audio/Synthesizer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <future>
#include <map>

namespace engine {
namespace {

constexpr std::size_t VoiceCount = 48;
/// A longer sound is made on another thread.
constexpr float MaxInlineSeconds = 4;

// `Name` is 0 until the samples are handed to OpenAL. `Recipe` keeps the sound alive for the map's
// key and for the thread, which both hold a bare pointer to it.
struct Buffer {
    Asset<Sound> Recipe;
    // Declared after `Recipe` and so destroyed before it: an unfinished async future waits for its
    // thread while the sound still exists.
    std::future<std::vector<std::int16_t>> Samples;
    ALuint Name = 0;
};

struct Speaker {
    bool IsBusy() const {
        ALint state = 0;
        alGetSourcei(Name, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    /// How much it would be missed.
    float Worth() const { return IsBusy() ? Sounding.Gain + (Sounding.Loop ? 1.0f : 0.0f) : -1; }

    void Set(const AudioDevice::Mix& mix) {
        Sounding = mix;
        alSourcef(Name, AL_GAIN, mix.Gain);
        alSourcef(Name, AL_PITCH, mix.Pitch);
        alSourcei(Name, AL_LOOPING, mix.Loop);
        // OpenAL's listener looks down -z.
        alSource3f(Name, AL_POSITION, mix.Direction.x, mix.Direction.y, -mix.Direction.z);
    }

    void Silence() {
        alSourceStop(Name);
        // OpenAL will not delete a buffer that is attached to a source, so it is detached here.
        alSourcei(Name, AL_BUFFER, 0);
        // Real voices count from 1, so 0 marks a speaker without one.
        Voice = 0;
        Playing.reset();
    }

    ALuint Name = 0;
    AudioDevice::Voice Voice = 0;
    AudioDevice::Mix Sounding;
    Asset<Sound> Playing;
};

} // namespace

struct AudioDevice::State {
    /// Null when the device is null or takes no context.
    static std::unique_ptr<AudioDevice> Open(ALCdevice* device, const ALCint* attributes) {
        if (!device) return nullptr;
        auto state = std::make_unique<State>();
        state->Device = device;
        state->Context = alcCreateContext(device, attributes);
        // On failure the state's destructor destroys the context, if there is one, and closes the
        // device.
        if (!state->Context || !alcMakeContextCurrent(state->Context)) return nullptr;
        // Positions only give a direction; loudness comes from the mix's gain alone.
        alDistanceModel(AL_NONE);
        state->Speakers.resize(VoiceCount);
        for (Speaker& speaker : state->Speakers) alGenSources(1, &speaker.Name);
        alGenSources(1, &state->Streamer);
        return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(state)));
    }

    ~State() {
        if (Context) {
            // OpenAL calls act on the current context, which may be another device's. This one is
            // made current for the cleanup, and the other is put back afterwards.
            ALCcontext* current = alcGetCurrentContext();
            alcMakeContextCurrent(Context);
            // Stopping marks every queued piece as processed, which lets the next call take them
            // all off the queue.
            alSourceStop(Streamer);
            DropStreamedPieces();
            alDeleteSources(1, &Streamer);
            // Sources go before buffers, as a buffer in use cannot be deleted. OpenAL ignores the
            // name 0 of a sound that was never finished.
            for (const Speaker& speaker : Speakers) alDeleteSources(1, &speaker.Name);
            for (const auto& entry : Buffers) alDeleteBuffers(1, &entry.second.Name);
            alcMakeContextCurrent(current == Context ? nullptr : current);
            alcDestroyContext(Context);
        }
        alcCloseDevice(Device);
    }

    /// 0 while the samples are being made.
    ALuint BufferOf(const Asset<Sound>& sound) {
        if (!Buffers.contains(sound.get())) {
            // Room is made only when a new sound comes in, not while known ones are played again.
            DropUnusedBuffers();
            const auto policy = sound->Length() > MaxInlineSeconds ? std::launch::async : std::launch::deferred;
            Buffers[sound.get()] = {sound, std::async(policy, [recipe = sound.get()] { return Synthesize(*recipe); })};
        }
        Buffer& buffer = Buffers[sound.get()];
        // A deferred future reports neither ready nor timeout, so a short sound passes this test
        // and is synthesized right here by get(). A long one times out until its thread is done,
        // and 0 is returned meanwhile. After get() the future is no longer valid, so the buffer is
        // filled once.
        if (buffer.Samples.valid() && buffer.Samples.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) {
            const std::vector<std::int16_t> samples = buffer.Samples.get();
            alGenBuffers(1, &buffer.Name);
            alBufferData(buffer.Name, AL_FORMAT_MONO16, samples.data(),
                         static_cast<ALsizei>(samples.size() * sizeof(samples[0])), SampleRate);
        }
        return buffer.Name;
    }

    /// Lets go of the sounds that nothing but this device and the content cache holds on to, if they are long.
    void DropUnusedBuffers() {
        // A speaker that has played to its end still owns its sound and has its buffer attached;
        // both would keep the buffer from being dropped.
        for (Speaker& speaker : Speakers)
            if (speaker.Playing && !speaker.IsBusy()) speaker.Silence();
        std::erase_if(Buffers, [](const auto& entry) {
            const Buffer& buffer = entry.second;
            // One owner is the buffer's own `Recipe`, the second the content cache. A short sound
            // therefore stays until the cache has let go of it too.
            const long idleOwners = buffer.Recipe->Length() > MaxInlineSeconds ? 2 : 1;
            // A sound still being made is kept, as erasing it would wait for its thread.
            if (buffer.Name == 0 || buffer.Recipe.use_count() > idleOwners) return false;
            // Clears any older error, so the check below tells only of this deletion. If that
            // fails, the entry stays and is tried again later.
            alGetError();
            alDeleteBuffers(1, &buffer.Name);
            return alGetError() == AL_NO_ERROR;
        });
    }

    void DropStreamedPieces() const {
        // Counts only the pieces played to their end; OpenAL refuses to unqueue the others.
        ALint played = 0;
        alGetSourcei(Streamer, AL_BUFFERS_PROCESSED, &played);
        for (ALuint piece = 0; played > 0; --played) {
            alSourceUnqueueBuffers(Streamer, 1, &piece);
            alDeleteBuffers(1, &piece);
        }
    }

    Speaker* Find(Voice voice) {
        for (Speaker& speaker : Speakers)
            if (speaker.Voice == voice) return &speaker;
        return nullptr;
    }

    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    std::vector<Speaker> Speakers;
    ALuint Streamer = 0;
    std::map<const Sound*, Buffer> Buffers;
    Voice LastVoice = 0;
};

AudioDevice::AudioDevice(std::unique_ptr<State> state) : state(std::move(state)) {}

AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    std::unique_ptr<AudioDevice> device = State::Open(alcOpenDevice(nullptr), nullptr);
    if (!device) Log::Warning("No sound device was found; the game will be silent");
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
    // Pairs of name and value, ended by 0. Stereo floats make each rendered frame the size of one
    // Vec2, as Listen needs.
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, SampleRate, 0};
    return State::Open(alcLoopbackOpenDeviceSOFT(nullptr), format);
}

std::optional<AudioDevice::Voice> AudioDevice::Play(const Asset<Sound>& sound, float offset, const Mix& mix) {
    const ALuint buffer = state->BufferOf(sound);
    // The sound is still being made; a later call can succeed.
    if (buffer == 0) return {};
    // An idle speaker is worth -1 and a loop gains 1, so a one-shot at gain 0.8 gives way before a
    // loop at 0.1, which is worth 1.1.
    Speaker& speaker = *std::min_element(state->Speakers.begin(), state->Speakers.end(),
                                         [](const Speaker& a, const Speaker& b) { return a.Worth() < b.Worth(); });
    // Each speaker is busy with something worth more than the new sound, which is then not played.
    if (speaker.Worth() > mix.Gain) return {};
    speaker.Silence();
    // A fresh number for each start, so the holder of an earlier voice cannot change or stop the
    // sound that replaced it.
    speaker.Voice = ++state->LastVoice;
    speaker.Playing = sound;
    speaker.Set(mix);
    alSourcei(speaker.Name, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(speaker.Name, AL_SEC_OFFSET, offset);
    alSourcePlay(speaker.Name);
    return speaker.Voice;
}

void AudioDevice::Adjust(Voice voice, const Mix& mix) {
    // A voice whose speaker was silenced or reused is not found, and nothing happens.
    if (Speaker* speaker = state->Find(voice)) speaker->Set(mix);
}

void AudioDevice::Stop(Voice voice) {
    if (Speaker* speaker = state->Find(voice)) speaker->Silence();
}

void AudioDevice::Stream(std::span<const std::int16_t> samples, int sampleRate, float gain) {
    // A source that has run dry would play its old pieces again.
    state->DropStreamedPieces();
    ALuint piece = 0;
    alGenBuffers(1, &piece);
    alBufferData(piece, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()), sampleRate);
    alSourceQueueBuffers(state->Streamer, 1, &piece);
    alSourcef(state->Streamer, AL_GAIN, gain);
    ALint playing = 0;
    alGetSourcei(state->Streamer, AL_SOURCE_STATE, &playing);
    // Starts the first piece, and starts again when the queue had run dry.
    if (playing != AL_PLAYING) alSourcePlay(state->Streamer);
}

int AudioDevice::StreamedPiecesLeft() {
    // Finished pieces go first, so the count covers those waiting and the one being played.
    state->DropStreamedPieces();
    ALint queued = 0;
    alGetSourcei(state->Streamer, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

std::vector<Vec2> AudioDevice::Listen(float seconds) {
    std::vector<Vec2> frames(static_cast<std::size_t>(seconds * SampleRate));
    // Rendering moves the loopback device on by these frames, so successive calls continue the
    // same sound. Half a second gives SampleRate / 2 frames.
    alcRenderSamplesSOFT(state->Device, frames.data(), static_cast<ALCsizei>(frames.size()));
    return frames;
}

} // namespace engine
