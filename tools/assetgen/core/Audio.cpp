/*
 * Synthesizes short sounds as float samples and packs them into WAV bytes. tone(), noise() and
 * voice() each fill a new Pcm sample by sample and shape it with envelopeAt(); the filters and
 * effects then rewrite a buffer in place, and mix() or mixLooped() adds buffers together. Levels
 * may pass 1 along the way, because samples are limited only in encodeWav(), so call normalize()
 * after mixing if peaks must not be cut off.
 */
#include "tools/assetgen/core/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {
namespace {

constexpr float kTwoPi = 6.2831853f;

// The level is 1 between attack and decay. With the default attack of 0.005 and decay of 0.2, the
// level at t=0.205 is exp(-1), about 0.37. A decay of 0 means silence once the hold is over.
float envelopeAt(const Envelope& env, float t, float total) {
    float a = 1;
    if (t < env.attack) {
        a = env.attack > 0 ? t / env.attack : 1;
    } else if (t > env.attack + env.hold) {
        a = env.decay > 0 ? std::exp(-(t - env.attack - env.hold) / env.decay) : 0;
    }
    const float untilEnd = total - t;
    // The release multiplies whatever level is left, so it also ends a sound that is still
    // decaying: halfway through the release the level is halved.
    if (env.release > 0 && untilEnd < env.release) {
        a *= std::max(0.0f, untilEnd / env.release);
    }
    return a;
}

float oscillator(Wave wave, float phase) {
    // Phase counts whole cycles, not radians; dropping the integer part lets callers keep adding
    // to it.
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Square:
            return p < 0.5f ? 0.8f : -0.8f;
        case Wave::Pulse25:
            return p < 0.25f ? 0.8f : -0.8f;
        case Wave::Saw:
            return 2 * p - 1;
        case Wave::Triangle:
            // Rises from -1 at phase 0 to 1 at phase 0.5 and falls back, so it starts at its
            // lowest point, unlike the sine.
            return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

// Writes the lowest byte first, whatever the byte order of the host: 22050 is 0x5622 and goes out
// as 22 56, followed by zeros up to `bytes`.
void putLE(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    }
}

// Direct-form biquad with the usual cookbook coefficients.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. They belong to one signal, so each filter needs its own
    // Biquad for each buffer it runs over.
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    float step(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    // Band-pass with gain 1 at the centre; a larger q makes the band narrower, and q must be above
    // 0. The coefficients are already divided by a0, so step() does not need it. Clamping to
    // 20..9922.5 Hz keeps the centre below half the sample rate, where sin(w) would reach zero.
    static Biquad band(float hz, float q) {
        Biquad f;
        const float w = kTwoPi * std::clamp(hz, 20.0f, kSampleRate * 0.45f) / kSampleRate;
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        f.b0 = alpha / a0;
        f.b1 = 0;
        f.b2 = -alpha / a0;
        f.a1 = -2 * std::cos(w) / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
};

}  // namespace

// The length is cut to whole samples, so half a second gives 11025; a negative time gives an empty
// buffer.
Pcm::Pcm(float seconds)
    : m_samples(static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate), 0.0f) {}

void Pcm::mix(const Pcm& other, float at, float gainFactor) {
    const std::size_t start = static_cast<std::size_t>(std::max(0.0f, at) * kSampleRate);
    if (m_samples.size() < start + other.size()) {
        m_samples.resize(start + other.size(), 0.0f);
    }
    for (std::size_t i = 0; i < other.size(); ++i) {
        m_samples[start + i] += other.m_samples[i] * gainFactor;
    }
}

void Pcm::mixLooped(const Pcm& other, float at, float gainFactor) {
    // The position is taken modulo the length, which must not be zero.
    if (m_samples.empty()) {
        return;
    }
    const std::size_t n = m_samples.size();
    const std::size_t start = static_cast<std::size_t>(std::max(0.0f, at) * kSampleRate) % n;
    for (std::size_t i = 0; i < other.size(); ++i) {
        // The length of the loop never changes. In a 1 s loop, a 0.2 s note placed at 0.9 s puts
        // its second half at the very start.
        m_samples[(start + i) % n] += other.m_samples[i] * gainFactor;
    }
}

void Pcm::gain(float factor) {
    for (float& s : m_samples) {
        s *= factor;
    }
}

void Pcm::normalize(float peak) {
    float loudest = 0;
    for (float s : m_samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > 1e-6f) {
        gain(peak / loudest);
    }
}

void Pcm::fadeIn(float seconds) {
    // A fade longer than the buffer is shortened to fit. If n is 0 the loop does not run, so
    // nothing is divided by zero.
    const std::size_t n =
        std::min(m_samples.size(), static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        m_samples[i] *= static_cast<float>(i) / n;
    }
}

void Pcm::fadeOut(float seconds) {
    const std::size_t n =
        std::min(m_samples.size(), static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back from the end: the last sample is multiplied by 0 and earlier ones by rising
        // factors.
        m_samples[m_samples.size() - 1 - i] *= static_cast<float>(i) / n;
    }
}

std::vector<unsigned char> Pcm::encodeWav() const {
    std::vector<unsigned char> out;
    const uint32_t dataBytes = static_cast<uint32_t>(m_samples.size() * 2);
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 leading bytes, hence 44 - 8 = 36 plus the data. One
    // second of sound has 44100 data bytes and a size field of 44136.
    putLE(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLE(out, 16, 4);  // fmt chunk size
    putLE(out, 1, 2);   // PCM
    putLE(out, 1, 2);   // mono
    putLE(out, kSampleRate, 4);
    putLE(out, kSampleRate * 2, 4);  // byte rate
    putLE(out, 2, 2);                // block align
    putLE(out, 16, 2);               // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLE(out, dataBytes, 4);
    for (float s : m_samples) {
        const int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        // Going through int16_t and uint16_t keeps the 16-bit two's complement pattern: -1 is
        // written as FF FF.
        putLE(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))), 2);
    }
    return out;
}

Pcm tone(const ToneSpec& spec) {
    Pcm pcm(spec.seconds);
    auto& s = pcm.samples();
    double phase = 0;
    // The glide multiplies by equal factors in equal times: from 440 to 880 Hz it passes about 622
    // Hz at the midpoint, not 660. A start of 0 would divide by zero, so the ratio falls back to
    // 1.
    const float ratio = spec.freqStart > 0 ? spec.freqEnd / spec.freqStart : 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float u = spec.seconds > 0 ? t / spec.seconds : 0;
        float f = spec.freqStart * std::pow(ratio, u);
        if (spec.vibratoHz > 0) {
            f *= 1 + spec.vibratoDepth * std::sin(kTwoPi * spec.vibratoHz * t);
        }
        // Adding up the phase keeps the wave continuous while f changes; computing it from f * t
        // would make it jump during glides and vibrato.
        phase += f / kSampleRate;
        s[i] = oscillator(spec.wave, static_cast<float>(phase)) *
               envelopeAt(spec.env, t, spec.seconds) * spec.gain;
    }
    return pcm;
}

Pcm noise(float seconds, const Envelope& env, engine::Random& random, float lowpassHz,
          float highpassHz, float gainFactor) {
    Pcm pcm(seconds);
    auto& s = pcm.samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = random.nextFloat() * 2 - 1;
    }
    if (lowpassHz > 0) {
        // Two passes of the gentle one-pole filter give a steeper cut-off.
        lowpass(pcm, lowpassHz);
        lowpass(pcm, lowpassHz);
    }
    if (highpassHz > 0) {
        highpass(pcm, highpassHz);
    }
    // Filtering lowers the level by an amount that depends on the cut-offs. Normalizing before the
    // envelope restores it, so gainFactor sets the loudness and the envelope keeps its shape.
    pcm.normalize(1.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] *= envelopeAt(env, static_cast<float>(i) / kSampleRate, seconds) * gainFactor;
    }
    return pcm;
}

Pcm voice(float pitchStart, float pitchEnd, float seconds, float f1, float f2, float breath,
          engine::Random& random, const Envelope& env) {
    Pcm source(seconds);
    auto& s = source.samples();
    double phase = 0;
    const float ratio = pitchStart > 0 ? pitchEnd / pitchStart : 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The pitch wavers by 3 % at 6.5 Hz, with a small random jitter on top. Two random numbers
        // are drawn per sample, here and for the breath, so adding or reordering draws changes the
        // sound a given seed produces.
        const float f =
            pitchStart * std::pow(ratio, seconds > 0 ? t / seconds : 0) *
            (1 + 0.03f * std::sin(kTwoPi * 6.5f * t) + 0.02f * (random.nextFloat() - 0.5f));
        phase += f / kSampleRate;
        s[i] = oscillator(Wave::Saw, static_cast<float>(phase)) +
               breath * (random.nextFloat() * 2 - 1);
    }
    Biquad a = Biquad::band(f1, 4);
    Biquad b = Biquad::band(f2, 5);
    Pcm out(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Both filters hear the same source side by side, and their outputs are added. Chaining
        // them would leave little but the overlap of the two bands.
        out.samples()[i] = (a.step(s[i]) + 0.6f * b.step(s[i])) * envelopeAt(env, t, seconds);
    }
    out.normalize(0.85f);
    return out;
}

void lowpass(Pcm& pcm, float hz) {
    const float rc = 1.0f / (kTwoPi * hz);
    const float dt = 1.0f / kSampleRate;
    const float k = dt / (rc + dt);
    float y = 0;
    for (float& s : pcm.samples()) {
        // Each output moves a fraction k of the way towards the input, so fast changes are
        // smoothed out. At 1000 Hz k is about 0.22.
        y += k * (s - y);
        s = y;
    }
}

void highpass(Pcm& pcm, float hz) {
    const float rc = 1.0f / (kTwoPi * hz);
    const float dt = 1.0f / kSampleRate;
    const float k = rc / (rc + dt);
    float y = 0;
    float prev = 0;
    for (float& s : pcm.samples()) {
        y = k * (y + s - prev);
        // `prev` must take the raw input before s is overwritten, as the filter works on the
        // change between inputs; a constant input therefore dies away.
        prev = s;
        s = y;
    }
}

void bandpass(Pcm& pcm, float hz, float q) {
    Biquad f = Biquad::band(hz, q);
    for (float& s : pcm.samples()) {
        s = f.step(s);
    }
}

void saturate(Pcm& pcm, float drive) {
    // Dividing by tanh(drive) keeps full scale at 1 while quiet samples rise: with drive 3, 0.2
    // becomes about 0.54. The drive must not be 0.
    const float norm = std::tanh(drive);
    for (float& s : pcm.samples()) {
        s = std::tanh(s * drive) / norm;
    }
}

void echo(Pcm& pcm, float delaySeconds, float feedback, float wet) {
    const std::size_t d = static_cast<std::size_t>(delaySeconds * kSampleRate);
    if (d == 0) {
        return;
    }
    auto& s = pcm.samples();
    std::vector<float> line(s.size(), 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float delayed = i >= d ? line[i - d] : 0.0f;
        // The line stores the input plus its own fed-back echoes, while `wet` scales just what is
        // heard. A click of 1 with feedback 0.5 and wet 0.4 returns as 0.4, then 0.2. The buffer
        // does not grow, so echoes past its end are cut; append silence first to keep them.
        line[i] = s[i] + delayed * feedback;
        s[i] += delayed * wet;
    }
}

float noteHz(int midi) {
    // Twelve steps double the frequency, so 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

}  // namespace assetgen
