#include "engine/audio/RecordingAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace engine {

namespace {

float clampVolume(float volume) {
    if (std::isnan(volume)) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, Audio::kMaxVolume);
}

std::string formatVolume(float volume) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
    return text;
}

}  // namespace

RecordingAudio::RecordingAudio(bool checkFiles) : checkFiles_(checkFiles) {}

void RecordingAudio::record(std::string line) {
    if (calls_.size() >= kMaxCalls) {
        calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    }
    calls_.push_back(std::move(line));
}

void RecordingAudio::check(std::string_view path) {
    if (checkFiles_ && checked_.emplace(path).second) {
        Audio::resolve(path);
    }
}

void RecordingAudio::preloadMusic(std::string_view path) {
    check(path);
    preloadedMusic_.emplace(path);
    record("preloadMusic " + std::string(path));
}

void RecordingAudio::playMusic(std::string_view path, bool loop) {
    check(path);
    musicPath_ = path;
    musicLoop_ = loop;
    musicState_ = State::Playing;
    record("playMusic " + std::string(path) + (loop ? " loop" : " once"));
}

void RecordingAudio::stopMusic() {
    musicState_ = State::Stopped;
    record("stopMusic");
}

void RecordingAudio::pauseMusic() {
    if (musicState_ == State::Playing) {
        musicState_ = State::Paused;
    }
    record("pauseMusic");
}

void RecordingAudio::resumeMusic() {
    if (musicState_ == State::Paused) {
        musicState_ = State::Playing;
    }
    record("resumeMusic");
}

bool RecordingAudio::isMusicPlaying() const { return musicState_ == State::Playing; }

void RecordingAudio::preloadEffect(std::string_view path) {
    check(path);
    preloadedEffects_.emplace(path);
    record("preloadEffect " + std::string(path));
}

int RecordingAudio::playEffect(std::string_view path, bool loop) {
    check(path);
    const int id = nextEffectId_++;
    for (auto it = effects_.begin(); effects_.size() >= kMaxEffects && it != effects_.end();) {
        it = it->second.loop ? std::next(it) : effects_.erase(it);
    }
    effects_[id] = Effect{std::string(path), loop, State::Playing};
    record("playEffect " + std::to_string(id) + " " + std::string(path) + (loop ? " loop" : ""));
    return id;
}

void RecordingAudio::stopEffect(int id) {
    if (auto it = effects_.find(id); it != effects_.end()) {
        it->second.state = State::Stopped;
    }
    record("stopEffect " + std::to_string(id));
}

void RecordingAudio::pauseAllEffects() {
    for (auto& [id, effect] : effects_) {
        if (effect.state == State::Playing) effect.state = State::Paused;
    }
    record("pauseAllEffects");
}

void RecordingAudio::resumeAllEffects() {
    for (auto& [id, effect] : effects_) {
        if (effect.state == State::Paused) effect.state = State::Playing;
    }
    record("resumeAllEffects");
}

void RecordingAudio::stopAllEffects() {
    for (auto& [id, effect] : effects_) {
        effect.state = State::Stopped;
    }
    record("stopAllEffects");
}

void RecordingAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume " + formatVolume(effectsVolume_));
}

float RecordingAudio::effectsVolume() const { return effectsVolume_; }

RecordingAudio::State RecordingAudio::effectState(int id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? State::Stopped : it->second.state;
}

int RecordingAudio::playingEffectCount() const {
    return static_cast<int>(std::count_if(effects_.begin(), effects_.end(), [](const auto& entry) {
        return entry.second.state == State::Playing;
    }));
}

}  // namespace engine
