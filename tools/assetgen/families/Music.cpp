// Music: short synthesized pieces, one per music path. Loops are rendered into a buffer of exactly
// their length with every note tail wrapped round to the start, so they repeat without a seam.
// Each piece is composed from its seed: a chord progression, a bass line, an arpeggio or pad, a
// lead melody built from a repeated motif, and drums.
#include <array>
#include <cmath>

#include "tools/assetgen/core/Audio.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

// Composes and renders the music from a table of Song values. addMusic lists the songs, song
// registers a callback for each, and compose turns one into samples, adding its parts to a single
// buffer through note and drum. The random choices come from a generator seeded by the Song
// itself, not from the one passed to the callback, so the result does not depend on what else is
// generated. Loops fill exactly their bars, while the other pieces get extra room for a closing
// chord and a fade.
enum class Style { Calm, Bouncy, Action, Tense, Fanfare, Sad, Mystery };

// addMusic fills this by position, so the order of the fields matters. bpm must be above zero
// because compose divides by it.
struct Song {
    uint64_t seed;
    int bpm;
    int root;  // midi note of the key's tonic (around C3..A3)
    bool minor;
    int bars;  // of four beats
    Style style;
    bool loop;
};

// Semitones above the tonic for the seven degrees of each scale.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// Turns a scale degree into a midi note, counting octaves downward correctly for negative degrees.
// Degree 9 is octave 1, index 2; degree -1 is octave -1, index 6, which in major gives root - 1.
// Plain division would round -1 to octave 0 and index outside the table.
int scaleNote(const Song& s, int degree) {
    const auto& scale = s.minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int index = degree - octave * 7;
    return s.root + 12 * octave + scale[index];
}

struct Voicing {
    Wave wave;
    float gain;
    float attack;
    float decay;
    float hold;
    // Zero or less skips the filter.
    float lowpass;
};

void note(Pcm& out, const Song& s, int midi, float at, float length, const Voicing& v) {
    ToneSpec t;
    t.wave = v.wave;
    t.freqStart = t.freqEnd = noteHz(midi);
    t.seconds = length;
    t.env.attack = v.attack;
    t.env.decay = v.decay;
    t.env.hold = v.hold;
    // Short notes release over 30 percent of their length, so 0.1 seconds gives 0.03; longer ones
    // stop at 0.05.
    t.env.release = std::min(0.05f, length * 0.3f);
    t.gain = v.gain;
    Pcm pcm = tone(t);
    if (v.lowpass > 0) {
        lowpass(pcm, v.lowpass);
    }
    if (s.loop) {
        out.mixLooped(pcm, at);
    } else {
        out.mix(pcm, at);
    }
}

// Kinds 0 and 1 are named below, and any other value gives the hat. The generator is the one that
// also varies the melody, so changing the drum pattern can alter later bars of the lead.
void drum(Pcm& out, const Song& s, int kind, float at, engine::Random& r) {
    Pcm hit;
    if (kind == 0) {  // kick
        ToneSpec t;
        t.freqStart = 130;
        t.freqEnd = 42;
        t.seconds = 0.22f;
        t.env.attack = 0.001f;
        t.env.decay = 0.09f;
        t.gain = 1.0f;
        hit = tone(t);
    } else if (kind == 1) {  // snare
        Envelope e;
        e.attack = 0.001f;
        e.decay = 0.07f;
        hit = noise(0.2f, e, r, 7000, 900, 0.6f);
        ToneSpec t;
        t.freqStart = 210;
        t.freqEnd = 170;
        t.seconds = 0.12f;
        t.env.attack = 0.001f;
        t.env.decay = 0.04f;
        t.gain = 0.5f;
        hit.mix(tone(t));
    } else {  // hat
        Envelope e;
        e.attack = 0.001f;
        e.decay = 0.018f;
        hit = noise(0.06f, e, r, 0, 6500, 0.3f);
    }
    if (s.loop) {
        out.mixLooped(hit, at);
    } else {
        out.mix(hit, at);
    }
}

Pcm compose(const Song& s) {
    engine::Random r(s.seed);
    const float beat = 60.0f / s.bpm;
    const float bar = 4 * beat;
    const float length = s.bars * bar;
    // The extra 1.5 seconds hold the 1.4-second closing chord. At 132 bpm two bars last about 3.64
    // seconds, so that buffer is about 5.14 seconds long.
    Pcm out(length + (s.loop ? 0.0f : 1.5f));

    // Progressions as scale degrees of the chord roots, one chord per bar.
    static const std::array<std::array<int, 4>, 4> kMinorProgressions = {
        {{0, 5, 2, 6}, {0, 3, 5, 4}, {0, 6, 5, 6}, {0, 3, 0, 4}}};
    static const std::array<std::array<int, 4>, 4> kMajorProgressions = {
        {{0, 4, 5, 3}, {0, 3, 4, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}}};
    const auto& progression =
        s.minor ? kMinorProgressions[r.nextBelow(4)] : kMajorProgressions[r.nextBelow(4)];

    const bool energetic =
        s.style == Style::Action || s.style == Style::Tense || s.style == Style::Bouncy;
    const Voicing bass{energetic ? Wave::Square : Wave::Triangle,
                       energetic ? 0.32f : 0.45f,
                       0.005f,
                       beat * 0.6f,
                       beat * 0.2f,
                       900};
    const Voicing pad{Wave::Saw, 0.11f, beat * 0.5f, bar, bar * 0.5f, 1400};
    const Voicing arp{Wave::Pulse25, 0.12f, 0.003f, beat * 0.3f, 0, 2600};
    const Voicing lead{s.style == Style::Fanfare ? Wave::Square : Wave::Triangle,
                       s.style == Style::Fanfare ? 0.22f : 0.3f,
                       0.01f,
                       beat * 0.8f,
                       beat * 0.25f,
                       3200};

    // A motif of eight eighth-note slots (-1 = rest), varied on its repeats.
    std::array<int, 8> motif{};
    // Starts in the octave above the tonic, at degree 7 to 9, and then walks by at most two
    // degrees per sounding slot. The clamp keeps the line between 4 and 13.
    int degree = 7 + r.nextBelow(3);
    for (int& m : motif) {
        if (r.nextBelow(100) < (energetic ? 22 : 35)) {
            // The rest marker lies far outside the clamped range, so it cannot be mistaken for a
            // degree. A rest leaves degree as it was, and the walk goes on from there.
            m = -100;
        } else {
            degree += r.nextBelow(5) - 2;
            degree = std::clamp(degree, 4, 13);
            m = degree;
        }
    }

    for (int b = 0; b < s.bars; ++b) {
        const float t0 = b * bar;
        // Six bars play chords 0, 1, 2, 3, 0, 1 of the progression.
        const int chord = progression[b % 4];
        const int rootNote = scaleNote(s, chord) - 12;
        // Bass: roots and fifths.
        const int steps = energetic ? 8 : 4;
        for (int i = 0; i < steps; ++i) {
            // In energetic pieces steps 2 and 6 rise seven semitones to the fifth; the others stay
            // on the root.
            const int n = (i % 4 == 2 && energetic) ? rootNote + 7 : rootNote;
            note(out, s, n, t0 + i * bar / steps, bar / steps * 0.95f, bass);
        }
        // Harmony: a held chord for calm pieces, a running arpeggio for energetic ones.
        const int third = scaleNote(s, chord + 2);
        const int fifth = scaleNote(s, chord + 4);
        const int triad[3] = {scaleNote(s, chord), third, fifth};
        if (energetic || s.style == Style::Mystery) {
            for (int i = 0; i < 8; ++i) {
                // Eight notes over three chord tones give root, third, fifth, root, third, fifth,
                // root, third, an octave above the chord.
                note(out, s, triad[i % 3] + 12, t0 + i * beat / 2, beat / 2, arp);
            }
        } else {
            for (int n : triad) {
                note(out, s, n, t0, bar, pad);
            }
        }
        // Lead: the motif, moved to the chord and varied every other bar.
        for (int i = 0; i < 8; ++i) {
            int m = motif[i];
            if (m == -100) {
                continue;
            }
            if (b % 2 == 1 && i >= 4) {
                // Only the second half of odd bars moves, by one degree down, none or one up, so
                // the motif's opening stays recognizable.
                m += r.nextBelow(3) - 1;
            }
            // An odd chord degree lifts the whole motif by one scale step: slot value 7 over chord
            // 3 plays degree 8.
            const int midi = scaleNote(s, m + (chord % 2 == 0 ? 0 : 1));
            note(out, s, midi, t0 + i * beat / 2, beat / 2 * 0.9f, lead);
        }
        // Drums.
        if (s.style != Style::Calm && s.style != Style::Sad && s.style != Style::Mystery) {
            for (int i = 0; i < 8; ++i) {
                const float at = t0 + i * beat / 2;
                // Kicks fall on slots 0 and 4; Action adds 3, and Tense adds 2 and 6.
                if (i % 4 == 0 || (s.style == Style::Action && i == 3) ||
                    (s.style == Style::Tense && i % 2 == 0)) {
                    drum(out, s, 0, at, r);
                }
                if (i % 4 == 2) {
                    drum(out, s, 1, at, r);
                }
                drum(out, s, 2, at, r);
            }
        } else if (s.style == Style::Mystery) {
            drum(out, s, 0, t0, r);
        }
    }
    if (!s.loop) {
        // Jingles end on a held tonic chord.
        for (int n : {scaleNote(s, 7), scaleNote(s, 9), scaleNote(s, 11)}) {
            note(out, s, n, length, 1.4f, Voicing{Wave::Triangle, 0.25f, 0.01f, 0.6f, 0.3f, 3000});
        }
        note(out, s, s.root - 12, length, 1.4f, bass);
    }
    out.normalize(0.8f);
    if (!s.loop) {
        // Fading a loop would leave an audible dip at its seam, so only the other pieces fade.
        out.fadeOut(0.3f);
    }
    return out;
}

void song(Plan& plan, const std::string& path, Song s) {
    plan.sound(
        path, [s](engine::Random&) { return compose(s); }, true);
}

}  // namespace

void addMusic(Plan& plan) {
    song(plan, "MS/Music/mainmenu/mainmenu.mp3", {101, 104, 50, true, 6, Style::Bouncy, true});
    song(plan, "MS/Music/mainmenu/ShopAchieve.mp3", {102, 120, 53, false, 4, Style::Bouncy, true});
    song(plan, "MS/Music/mainmenu/LevelChose.mp3", {103, 100, 55, false, 4, Style::Calm, true});
    song(plan, "MS2/moreIndex.mp3", {104, 88, 52, false, 4, Style::Calm, true});
    song(plan, "MS/Music/EfWinBG.mp3", {105, 132, 55, false, 2, Style::Fanfare, false});
    song(plan, "MS/Music/Lose.mp3", {106, 76, 50, true, 1, Style::Sad, false});
    song(plan, "SoundEffect/zmanhua1.mp3", {107, 90, 45, true, 3, Style::Mystery, false});
    // Two pieces per level group: "1" for even stages, "2" for odd stages and the boss.
    static const int roots[9] = {45, 47, 50, 52, 43, 48, 46, 49, 51};
    for (int w = 1; w <= 9; ++w) {
        const int root = roots[w - 1];
        // Group 1 gets 134 bpm on note 45 here and 142 bpm on note 47 below. The seeds 201 to 209
        // and 301 to 309 keep the pieces distinct, and the cast is needed because braces forbid
        // narrowing an int to uint64_t.
        song(plan, "MS/Music/level" + std::to_string(w) + "/1.mp3",
             {static_cast<uint64_t>(200 + w), 132 + 2 * w, root, true, 6, Style::Action, true});
        song(plan, "MS/Music/level" + std::to_string(w) + "/2.mp3",
             {static_cast<uint64_t>(300 + w), 140 + 2 * w, root + 2, true, 6, Style::Tense, true});
    }
}

}  // namespace assetgen
