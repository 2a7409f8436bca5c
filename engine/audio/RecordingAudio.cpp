/*
 * Keeps a model of what the game asked for without making a sound. Each playback call updates the
 * music or effect state and then adds a line to the log through record(), even when the state did
 * not change. Calls that take a path first go through check(), whose outcome does not influence
 * the state: a sound that fails to load is still recorded as playing.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace engine {

namespace {

float clampVolume(float volume) {
    // NaN compares false with both bounds, so std::clamp would hand it back unchanged.
    if (std::isnan(volume)) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, Audio::kMaxVolume);
}

std::string formatVolume(float volume) {
    char text[32];
    // %g drops trailing zeros, so 100 is logged as "100" and 62.5 as "62.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
    return text;
}

}  // namespace

RecordingAudio::RecordingAudio(bool checkFiles) : m_checkFiles(checkFiles) {}

void RecordingAudio::record(std::string line) {
    if (m_calls.size() >= kMaxCalls) {
        // Dropping 32768 lines at once keeps the costly shift of the vector rare; erasing one line
        // per call would move the whole log each time.
        m_calls.erase(m_calls.begin(), m_calls.begin() + kMaxCalls / 2);
    }
    m_calls.push_back(std::move(line));
}

void RecordingAudio::check(std::string_view path) {
    // emplace reports false for a name already in the set, so each name is loaded at most once.
    if (m_checkFiles && m_checked.emplace(path).second) {
        Audio::load(path);
    }
}

void RecordingAudio::preloadMusic(std::string_view path) {
    check(path);
    m_preloadedMusic.emplace(path);
    record("preloadMusic " + std::string(path));
}

void RecordingAudio::playMusic(std::string_view path, bool loop) {
    check(path);
    m_musicPath = path;
    m_musicLoop = loop;
    m_musicState = State::Playing;
    record("playMusic " + std::string(path) + (loop ? " loop" : " once"));
}

void RecordingAudio::stopMusic() {
    m_musicState = State::Stopped;
    record("stopMusic");
}

void RecordingAudio::pauseMusic() {
    // Only playing music can be paused; otherwise pausing stopped music would let a later resume
    // start it.
    if (m_musicState == State::Playing) {
        m_musicState = State::Paused;
    }
    record("pauseMusic");
}

void RecordingAudio::resumeMusic() {
    if (m_musicState == State::Paused) {
        m_musicState = State::Playing;
    }
    record("resumeMusic");
}

bool RecordingAudio::isMusicPlaying() const {
    return m_musicState == State::Playing;
}

void RecordingAudio::preloadEffect(std::string_view path) {
    check(path);
    m_preloadedEffects.emplace(path);
    record("preloadEffect " + std::string(path));
}

int RecordingAudio::playEffect(std::string_view path, bool loop) {
    check(path);
    const int id = m_nextEffectId++;
    // Ids rise, so the map runs from oldest to newest. At 1024 entries one pass erases the oldest
    // one-shot, whatever its state, to make room for the new effect. Looping effects are stepped
    // over, even if that leaves the map above the limit.
    for (auto it = m_effects.begin(); m_effects.size() >= kMaxEffects && it != m_effects.end();) {
        it = it->second.loop ? std::next(it) : m_effects.erase(it);
    }
    m_effects[id] = Effect{std::string(path), loop, State::Playing};
    record("playEffect " + std::to_string(id) + " " + std::string(path) + (loop ? " loop" : ""));
    return id;
}

void RecordingAudio::stopEffect(int id) {
    if (auto it = m_effects.find(id); it != m_effects.end()) {
        it->second.state = State::Stopped;
    }
    record("stopEffect " + std::to_string(id));
}

void RecordingAudio::pauseAllEffects() {
    for (auto& [id, effect] : m_effects) {
        if (effect.state == State::Playing)
            effect.state = State::Paused;
    }
    record("pauseAllEffects");
}

void RecordingAudio::resumeAllEffects() {
    for (auto& [id, effect] : m_effects) {
        // Stopped effects stay stopped here, as only paused ones return to playing.
        if (effect.state == State::Paused)
            effect.state = State::Playing;
    }
    record("resumeAllEffects");
}

void RecordingAudio::stopAllEffects() {
    for (auto& [id, effect] : m_effects) {
        effect.state = State::Stopped;
    }
    record("stopAllEffects");
}

void RecordingAudio::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    record("setEffectsVolume " + formatVolume(m_effectsVolume));
}

float RecordingAudio::effectsVolume() const {
    return m_effectsVolume;
}

RecordingAudio::State RecordingAudio::effectState(int id) const {
    auto it = m_effects.find(id);
    return it == m_effects.end() ? State::Stopped : it->second.state;
}

int RecordingAudio::playingEffectCount() const {
    return static_cast<int>(
        std::count_if(m_effects.begin(), m_effects.end(),
                      [](const auto& entry) { return entry.second.state == State::Playing; }));
}

}  // namespace engine
