#pragma once
// The audio engine the game plays through: one background-music channel and any number of short
// sound effects. The host installs a backend at start-up (SDL_mixer on the desktop, the recording
// null backend headless or when no device opens); until then Audio::shared() is a null backend,
// so calling it is always safe.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundHeader.h"

namespace engine {

class Audio {
public:
    static constexpr float kMaxVolume = 100.0f;

    virtual ~Audio() = default;

    // Background music. A new play replaces the current music.
    virtual void preloadMusic(std::string_view path) = 0;
    virtual void playMusic(std::string_view path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music plays: false when stopped, paused or finished.
    virtual bool isMusicPlaying() const = 0;

    // Sound effects. playEffect returns an id (> 0) that stopEffect accepts; ids are never reused
    // within a backend's life, so stopping a finished effect never stops another one.
    virtual void preloadEffect(std::string_view path) = 0;
    virtual int playEffect(std::string_view path, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    // Volume of every effect, 0 (silent) to 100, clamped. Pausing and resuming keep it.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    // The backend the game calls.
    static Audio& shared();
    // Installs a backend; nullptr puts back a fresh null backend.
    static void setShared(std::unique_ptr<Audio> audio);
    // SDL_mixer when a device opens and `allowDevice` is set, otherwise the null backend.
    static std::unique_ptr<Audio> createDefault(bool allowDevice);

    // The file a sound name stands for: the game names sounds "x.mp3"; the file on disk is the
    // first that exists of "x.ogg", "x.wav", "x.mp3" (then the name as given). Returns the full
    // path, or nothing after reporting the miss once per name.
    static std::optional<std::string> resolve(std::string_view path);

    // A sound file read whole, its header checked.
    struct SoundFile {
        std::string path;  // full path of the file used
        SoundHeader header;
        std::vector<unsigned char> bytes;  // what the mixer may read (SoundHeader::forMixer)
    };
    // Resolves a sound name, reads the file and checks its header. Nothing when the sound is
    // missing, unreadable, of another format than its extension says, or its header is out of
    // range (channels, rate, sample size, data size); each reported once as a resource problem.
    // Backends hand the mixer only what this returns.
    static std::optional<SoundFile> load(std::string_view path);
};

}  // namespace engine
