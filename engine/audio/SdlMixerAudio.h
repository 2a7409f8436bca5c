#pragma once
// The desktop audio backend on SDL_mixer. Only one can be open at a time (SDL_mixer's device is
// process-wide). Sounds are decoded on first use and kept until the backend closes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct _Mix_Music;
struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

class SdlMixerAudio : public Audio {
public:
    static constexpr int kChannels = 32;

    // Opens the default audio device; nullptr (logged) when there is none or one is already open.
    static std::unique_ptr<SdlMixerAudio> open();
    ~SdlMixerAudio() override;

    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void preloadMusic(std::string_view path) override;
    void playMusic(std::string_view path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    void preloadEffect(std::string_view path) override;
    int playEffect(std::string_view path, bool loop = false) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    void setEffectsVolume(float volume) override;
    float effectsVolume() const override;

private:
    SdlMixerAudio() = default;

    _Mix_Music* music(std::string_view path);
    Mix_Chunk* chunk(std::string_view path);

    // Music streams from memory while it plays, so its file's bytes live beside it.
    struct Track {
        _Mix_Music* music = nullptr;
        SDL_RWops* stream = nullptr;  // ours to close after the music is freed
        std::vector<unsigned char> bytes;
    };

    // Keyed by the game's name; a null entry remembers a sound that could not be loaded, so it is
    // reported once and never looked for again.
    std::map<std::string, Track, std::less<>> m_music;
    std::map<std::string, Mix_Chunk*, std::less<>> m_chunks;
    // The effect id each mixer channel last played; a channel is reused by later effects, and the
    // id tells whether a stop request still concerns it.
    std::vector<int> m_channelEffect = std::vector<int>(kChannels, 0);
    int m_nextEffectId = 1;
    float m_effectsVolume = kMaxVolume;
};

}  // namespace engine
