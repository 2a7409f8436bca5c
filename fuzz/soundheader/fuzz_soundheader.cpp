// Feeds arbitrary bytes to the sound header check as each format. Whatever it accepts must hold
// fields in range, and the bytes it gives the mixer (SoundHeader::forMixer) must then load in it
// (as an effect and as music, on SDL's dummy audio driver) without crashing it: that is what the
// check is for.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/SoundHeader.h"
#include "engine/core/Log.h"

namespace {

bool openMixer() {
    static const bool open = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
               Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }();
    return open;
}

Mix_MusicType musicType(const engine::SoundHeader& header) {
    switch (header.format) {
        case engine::SoundFormat::Wav:
            return MUS_WAV;
        case engine::SoundFormat::Ogg:
            return header.opus ? MUS_OPUS : MUS_OGG;
        case engine::SoundFormat::Mp3:
            return MUS_MP3;
    }
    return MUS_NONE;
}

void check(const std::vector<unsigned char>& bytes, engine::SoundFormat format) {
    const auto header = engine::SoundHeader::read(bytes, format);
    if (!header)
        return;
    if (header->format != format || header->channels < 1 ||
        header->channels > engine::SoundHeader::kMaxChannels ||
        header->rate < engine::SoundHeader::kMinRate ||
        header->rate > engine::SoundHeader::kMaxRate || header->dataBytes == 0 ||
        header->dataBytes > bytes.size())
        std::abort();
    if (!openMixer())
        return;
    // The streams are closed here, not by the mixer: with freesrc set, a failed music load of
    // this mixer version leaks its stream.
    const std::vector<unsigned char> mixed = header->forMixer(bytes);
    if (mixed.empty())
        std::abort();
    const int size = static_cast<int>(mixed.size());
    SDL_RWops* rw = SDL_RWFromConstMem(mixed.data(), size);
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0))
        Mix_FreeChunk(chunk);
    SDL_RWclose(rw);
    rw = SDL_RWFromConstMem(mixed.data(), size);
    if (Mix_Music* music = Mix_LoadMUSType_RW(rw, musicType(*header), 0))
        Mix_FreeMusic(music);
    SDL_RWclose(rw);
}

}  // namespace

// The mixer opens before the first input, so its lasting allocations are not taken for a leak.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    openMixer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    const std::vector<unsigned char> bytes(data, data + size);
    check(bytes, engine::SoundFormat::Wav);
    check(bytes, engine::SoundFormat::Ogg);
    check(bytes, engine::SoundFormat::Mp3);
    return 0;
}
