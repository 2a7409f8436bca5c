#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

bool g_deviceOpen = false;

std::string mixerError(std::string_view what) {
    return std::string(what) + ": " + Mix_GetError();
}

void alsaErrorToDebugLog(const char* file, int line, const char* function, int error,
                         const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::debug(std::string("audio: alsa ") + file + ":" + std::to_string(line) + " " + function +
               " (" + std::to_string(error) + "): " + text);
}

// alsa-lib prints its own errors on stderr while SDL probes for a device, so a machine without a
// sound card shows a screenful of them before our one clear line. Its handler is set through the
// same shared library SDL loads (by name, so there is no link dependency on it); the library stays
// loaded because the handler must outlive the probe.
void routeAlsaErrorsToDebugLog() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&alsaErrorToDebugLog);
    }
}

Mix_MusicType musicType(const SoundHeader& header) {
    switch (header.format) {
        case SoundFormat::Wav:
            return MUS_WAV;
        case SoundFormat::Ogg:
            return header.opus ? MUS_OPUS : MUS_OGG;
        case SoundFormat::Mp3:
            return MUS_MP3;
    }
    return MUS_NONE;
}

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    if (g_deviceOpen) {
        Log::warning("audio: a sound device is already open");
        return nullptr;
    }
    routeAlsaErrorsToDebugLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::debug(std::string("audio: SDL audio unavailable: ") + SDL_GetError());
        return nullptr;
    }
    // Ogg and MP3 decoders are optional; WAV needs none. A missing decoder shows up as a load
    // failure of the file that needed it.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::debug(mixerError("audio: cannot open a device"));
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    g_deviceOpen = true;
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->setEffectsVolume(kMaxVolume);
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : m_chunks) {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
    for (auto& [name, track] : m_music) {
        if (track.music)
            Mix_FreeMusic(track.music);
        if (track.stream)
            SDL_RWclose(track.stream);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

Mix_Music* SdlMixerAudio::music(std::string_view path) {
    if (auto it = m_music.find(path); it != m_music.end()) {
        return it->second.music;
    }
    Track& track = m_music.emplace(std::string(path), Track{}).first->second;
    std::optional<SoundFile> file = Audio::load(path);
    if (!file) {
        return nullptr;
    }
    track.bytes = std::move(file->bytes);
    // The stream stays ours (freesrc 0): this mixer version leaks a stream handed over with a load
    // that fails. The decoder of the checked format only, never one picked by the bytes.
    track.stream = SDL_RWFromConstMem(track.bytes.data(), static_cast<int>(track.bytes.size()));
    track.music =
        track.stream ? Mix_LoadMUSType_RW(track.stream, musicType(file->header), 0) : nullptr;
    if (!track.music) {
        FileSystem::reportUnreadable(file->path, mixerError("cannot decode"));
        if (track.stream)
            SDL_RWclose(track.stream);
        track.stream = nullptr;
        track.bytes.clear();
    }
    return track.music;
}

Mix_Chunk* SdlMixerAudio::chunk(std::string_view path) {
    if (auto it = m_chunks.find(path); it != m_chunks.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (std::optional<SoundFile> file = Audio::load(path)) {
        SDL_RWops* rw =
            SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw)
            SDL_RWclose(rw);
        if (!chunk)
            FileSystem::reportUnreadable(file->path, mixerError("cannot decode"));
    }
    m_chunks.emplace(std::string(path), chunk);
    return chunk;
}

void SdlMixerAudio::preloadMusic(std::string_view path) {
    music(path);
}

void SdlMixerAudio::playMusic(std::string_view path, bool loop) {
    Mix_Music* track = music(path);
    if (!track) {
        // Silence rather than the previous track: the game asked for a change of music.
        Mix_HaltMusic();
        return;
    }
    // 0 plays once in SDL_mixer; -1 repeats until stopped.
    if (Mix_PlayMusic(track, loop ? -1 : 0) != 0) {
        Log::warnOnce("audio-play:" + std::string(path), mixerError("audio: cannot play music"));
    }
}

void SdlMixerAudio::stopMusic() {
    Mix_HaltMusic();
}
void SdlMixerAudio::pauseMusic() {
    Mix_PauseMusic();
}
void SdlMixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}

bool SdlMixerAudio::isMusicPlaying() const {
    // Mix_PlayingMusic stays true while paused.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudio::preloadEffect(std::string_view path) {
    chunk(path);
}

int SdlMixerAudio::playEffect(std::string_view path, bool loop) {
    const int id = m_nextEffectId++;
    Mix_Chunk* sound = chunk(path);
    if (!sound) {
        return id;
    }
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel >= 0 && channel < kChannels) {
        m_channelEffect[static_cast<size_t>(channel)] = id;
    }
    // No free channel: this effect is dropped, the ones already sounding matter more.
    return id;
}

void SdlMixerAudio::stopEffect(int id) {
    if (id <= 0) {
        return;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (m_channelEffect[static_cast<size_t>(channel)] == id) {
            if (Mix_Playing(channel))
                Mix_HaltChannel(channel);
            m_channelEffect[static_cast<size_t>(channel)] = 0;
        }
    }
}

void SdlMixerAudio::pauseAllEffects() {
    Mix_Pause(-1);
}
void SdlMixerAudio::resumeAllEffects() {
    Mix_Resume(-1);
}
void SdlMixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    m_effectsVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, kMaxVolume);
    const int mixerVolume =
        static_cast<int>(std::lround(m_effectsVolume * MIX_MAX_VOLUME / kMaxVolume));
    Mix_Volume(-1, mixerVolume);
}

float SdlMixerAudio::effectsVolume() const {
    return m_effectsVolume;
}

}  // namespace engine
