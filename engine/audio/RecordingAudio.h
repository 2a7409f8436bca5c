#pragma once
// The null audio backend: plays nothing, but keeps every call and the state a real backend would
// be in, so tests and headless runs can check what the game asked for.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class RecordingAudio : public Audio {
public:
    enum class State { Stopped, Playing, Paused };

    static constexpr size_t kMaxEffects = 1024;
    static constexpr size_t kMaxCalls = 65536;

    struct Effect {
        std::string path;
        bool loop = false;
        State state = State::Playing;
    };

    // With `checkFiles` every name is resolved on disk and its header checked the first time it
    // is used, so a missing or broken sound is reported (and counts under --strict-resources)
    // exactly as with a device.
    explicit RecordingAudio(bool checkFiles = false);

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

    // Every call in order, one line each: "playMusic MS/a.mp3 loop", "playEffect 3
    // SoundEffect/b.mp3", "setEffectsVolume 100", ...
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    const std::string& musicPath() const { return m_musicPath; }
    bool musicLoops() const { return m_musicLoop; }
    State musicState() const { return m_musicState; }
    const std::set<std::string, std::less<>>& preloadedMusic() const { return m_preloadedMusic; }
    const std::set<std::string, std::less<>>& preloadedEffects() const {
        return m_preloadedEffects;
    }

    // Effects by id, in the order they were started; stopped effects are kept with State::Stopped.
    // A long headless run would grow these without end, so beyond kMaxEffects the oldest one-shot
    // effects are forgotten (a real one-shot would have finished long ago), and beyond kMaxCalls
    // the older half of the call log is dropped.
    const std::map<int, Effect>& effects() const { return m_effects; }
    // The state of one effect; Stopped for an unknown id.
    State effectState(int id) const;
    int playingEffectCount() const;

private:
    void record(std::string line);
    void check(std::string_view path);

    bool m_checkFiles;
    std::set<std::string, std::less<>> m_checked;
    std::vector<std::string> m_calls;

    std::string m_musicPath;
    bool m_musicLoop = false;
    State m_musicState = State::Stopped;
    std::set<std::string, std::less<>> m_preloadedMusic;

    std::set<std::string, std::less<>> m_preloadedEffects;
    std::map<int, Effect> m_effects;
    int m_nextEffectId = 1;
    float m_effectsVolume = kMaxVolume;
};

}  // namespace engine
