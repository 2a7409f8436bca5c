#pragma once
// Synthesized sound: a mono float buffer at 22050 Hz, a few oscillators, envelopes and filters,
// and a 16-bit PCM ".wav" encoder. Noise takes an engine::Random, so a seeded generator gives the
// same samples on every run.

#include <vector>

#include "engine/core/Random.h"

namespace assetgen {

inline constexpr int kSampleRate = 22050;

class Pcm {
public:
    Pcm() = default;
    explicit Pcm(float seconds);

    std::vector<float>& samples() { return m_samples; }
    const std::vector<float>& samples() const { return m_samples; }
    float seconds() const { return static_cast<float>(m_samples.size()) / kSampleRate; }
    std::size_t size() const { return m_samples.size(); }

    // Adds `other` starting at `at` seconds (the buffer grows when needed).
    void mix(const Pcm& other, float at = 0, float gain = 1);
    // Adds `other` at `at` seconds, wrapping what runs past the end back to the start: music loops
    // stay seamless when a note's tail crosses the loop point.
    void mixLooped(const Pcm& other, float at, float gain = 1);
    void gain(float factor);
    // Scales so the loudest sample is `peak` (nothing for silence).
    void normalize(float peak = 0.89f);
    void fadeIn(float seconds);
    void fadeOut(float seconds);

    // RIFF/WAVE, 16-bit signed PCM, mono, 22050 Hz.
    std::vector<unsigned char> encodeWav() const;

private:
    std::vector<float> m_samples;
};

enum class Wave { Sine, Square, Saw, Triangle, Pulse25 };

// Amplitude over time: linear attack, then exponential decay with time constant `decay`; a
// `hold` keeps full level between attack and decay. Sustained notes use `release` at the end.
struct Envelope {
    float attack = 0.005f;
    float hold = 0;
    float decay = 0.2f;
    float release = 0.01f;  // a short ramp at the very end so no buffer ends in a click
};

struct ToneSpec {
    Wave wave = Wave::Sine;
    float freqStart = 440;
    float freqEnd = 440;  // exponential glide from start to end
    float seconds = 0.2f;
    Envelope env;
    float gain = 0.8f;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
};

Pcm tone(const ToneSpec& spec);
// White noise shaped by the envelope, optionally band-limited (0 = no filter on that side).
Pcm noise(float seconds, const Envelope& env, engine::Random& random, float lowpassHz = 0,
          float highpassHz = 0, float gain = 0.8f);
// A voiced growl or cry: a buzzing source gliding from `pitchStart` to `pitchEnd` shaped by two
// formant filters (f1, f2), with some breath noise; used for monsters.
Pcm voice(float pitchStart, float pitchEnd, float seconds, float f1, float f2, float breath,
          engine::Random& random, const Envelope& env);

void lowpass(Pcm& pcm, float hz);
void highpass(Pcm& pcm, float hz);
void bandpass(Pcm& pcm, float hz, float q);
// Soft saturation (tanh) for punchier hits.
void saturate(Pcm& pcm, float drive);
// A simple feedback echo.
void echo(Pcm& pcm, float delaySeconds, float feedback, float wet);

// Note number to frequency (69 = A4 = 440 Hz).
float noteHz(int midi);

}  // namespace assetgen
