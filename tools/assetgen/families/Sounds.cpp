// Sound effects, synthesized: shots (one voice per gun), blades, hits, explosions, monster voices,
// pick-ups and interface sounds. Every sound is short; each is written as 16-bit mono ".wav"
// under the stem the game names.
#include <cmath>

#include "tools/assetgen/core/Audio.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

// Synthesizes short sound effects by layering filtered noise, swept tones and voiced cries into a
// Pcm buffer. Small builders such as gunshot, cry and bell make the parts, recipe functions
// combine them, and the tables further down tie output paths either to parameters for a builder or
// to a recipe. addSoundEffects hands each table row to the Plan as a callback that takes a random
// generator, the only state that recipes carry along. Order matters inside a recipe: saturate,
// echo and the filters change just the layers mixed so far, and finish comes after the last layer.
constexpr Envelope env(float attack, float decay, float hold = 0) {
    // Arguments arrive as attack, decay, hold, but Envelope declares hold before decay, so the
    // fields are named here. For example env(0.05f, 0.35f, 0.2f) holds for 0.2 and decays over
    // 0.35; swapping the last two would still compile.
    return {.attack = attack, .hold = hold, .decay = decay};
}

// Fills in the ToneSpec fields that nearly all tones need. Vibrato keeps the ToneSpec default, so
// callers that want it set vibratoHz and vibratoDepth on the result before calling tone().
ToneSpec sweep(Wave wave, float f0, float f1, float seconds, Envelope e, float gain = 0.8f) {
    ToneSpec t;
    t.wave = wave;
    t.freqStart = f0;
    t.freqEnd = f1;
    t.seconds = seconds;
    t.env = e;
    t.gain = gain;
    return t;
}

// Sets the final level, then fades the last 0.01 s so that a layer cut off at its length does not
// end in a click. Recipes may call it again on a part that is already finished: adding layers
// changes the peak, and the second call brings it back to the wanted value.
Pcm finish(Pcm pcm, float peak = 0.89f) {
    pcm.normalize(peak);
    pcm.fadeOut(0.01f);
    return pcm;
}

// ---- weapons ------------------------------------------------------------------------------

struct Shot {
    float length;
    float noiseCut;  // lowpass of the crack
    float noiseDecay;
    // The glide to thumpTo is spread over the whole shot length, while thumpDecay decides how long
    // it stays audible. Shortening length alone therefore also makes the audible pitch drop
    // steeper.
    float thumpFrom;
    float thumpTo;
    float thumpDecay;
    // Passed to saturate() after all layers are mixed, so it colours crack, thump and click
    // together.
    float drive;
};

// Layers three parts that start together: a noise crack, a falling sine thump and a 6 ms square
// click that marks the onset. Crack and thump run for s.length, and their own decays shape how
// they die away.
Pcm gunshot(engine::Random& r, const Shot& s) {
    Pcm pcm(s.length);
    pcm.mix(noise(s.length, env(0.001f, s.noiseDecay), r, s.noiseCut, 120, 0.9f));
    pcm.mix(
        tone(sweep(Wave::Sine, s.thumpFrom, s.thumpTo, s.length, env(0.001f, s.thumpDecay), 0.9f)));
    pcm.mix(tone(sweep(Wave::Square, 2400, 1800, 0.006f, env(0.0005f, 0.004f), 0.4f)));
    saturate(pcm, s.drive);
    return finish(pcm);
}

// Body and boom scale their decay with length: at 1.2 s the noise decays over 0.42 s and the sine
// over 0.36 s. The crackle below does not scale, so a much shorter blast would have its bursts
// outlast the body.
Pcm explosion(engine::Random& r, float length, float cut) {
    Pcm pcm(length);
    pcm.mix(noise(length, env(0.002f, length * 0.35f), r, cut, 30, 1.0f));
    pcm.mix(tone(sweep(Wave::Sine, 90, 28, length, env(0.002f, length * 0.3f), 1.0f)));
    // Six debris bursts start 0.08 s apart from 0.1 s on, so the last has its base time at 0.5 s.
    // The random offset keeps them from sounding like a regular rattle.
    for (int i = 0; i < 6; ++i) {
        pcm.mix(noise(0.05f, env(0.001f, 0.02f), r, 3000, 800, 0.25f),
                0.1f + 0.08f * i + 0.05f * r.nextFloat());
    }
    saturate(pcm, 2.2f);
    return finish(pcm);
}

Pcm laser(float from, float to, float length, Wave wave, float vibratoHz, float depth) {
    ToneSpec t = sweep(wave, from, to, length, env(0.002f, length * 0.45f));
    t.vibratoHz = vibratoHz;
    t.vibratoDepth = depth;
    Pcm pcm = tone(t);
    // The copy takes over envelope and vibrato, so both tones move together. The factor 2.01 sits
    // slightly off a true octave: a start of 1500 Hz gives 3015 Hz instead of 3000 Hz, which
    // thickens the sound.
    ToneSpec octave = t;
    octave.freqStart *= 2.01f;
    octave.freqEnd *= 2.01f;
    octave.gain = 0.3f;
    pcm.mix(tone(octave));
    return finish(pcm, 0.8f);
}

// The long attack makes the noise swell like a passing blade instead of striking: for 0.25 s it
// rises over about 0.088 s and decays over about 0.063 s. The result has not been through
// finish(), which callers apply after adding their own layers.
Pcm swish(engine::Random& r, float length, float centre) {
    Pcm pcm = noise(length, env(length * 0.35f, length * 0.25f), r, 0, 600, 0.9f);
    bandpass(pcm, centre, 1.2f);
    return pcm;
}

// ---- voices ----------------------------------------------------------------------------------

struct Voice {
    // The from and to values given to cry() are multiples of this pitch, so one call shape fits
    // each voice.
    float pitch;  // typical pitch in Hz
    float f1;
    float f2;
    float breath;
    // Used by cry() for saturate(), not by the voice synthesis itself.
    float drive;
};

constexpr Voice kMale{110, 520, 950, 0.25f, 1.8f};
constexpr Voice kFemale{240, 760, 1500, 0.2f, 1.4f};
constexpr Voice kWalker{95, 450, 850, 0.4f, 2.0f};
constexpr Voice kCrawler{170, 620, 1800, 0.6f, 1.6f};
constexpr Voice kBoss{62, 330, 700, 0.35f, 2.8f};
constexpr Voice kDog{300, 900, 1900, 0.3f, 1.6f};

// Scales the voice's pitch by from and to, then drives and levels the result. A grunt by kMale
// runs from 1.3 * 110 = 143 Hz down to 110 Hz.
Pcm cry(engine::Random& r, const Voice& v, float from, float to, float length, Envelope e) {
    Pcm pcm = voice(v.pitch * from, v.pitch * to, length, v.f1, v.f2, v.breath, r, e);
    saturate(pcm, v.drive);
    return finish(pcm, 0.85f);
}

// Pitch sags by 15 percent behind a slow attack. A 1.1 s groan rises over 0.15 s, holds for 0.22 s
// and decays over 0.55 s.
Pcm growl(engine::Random& r, const Voice& v, float length) {  // idle groan
    return cry(r, v, 1.0f, 0.85f, length, env(0.15f, length * 0.5f, length * 0.2f));
}
// Pitch climbs from 1.15 to 1.35 times the voice's own, and the attack is five times shorter than
// the growl's, so it reads as aggression rather than idling.
Pcm roar(engine::Random& r, const Voice& v, float length) {  // attack
    return cry(r, v, 1.15f, 1.35f, length, env(0.03f, length * 0.45f, length * 0.15f));
}
// Length and envelope are fixed, which is why callOf passes no length here.
Pcm grunt(engine::Random& r, const Voice& v) {  // hurt
    return cry(r, v, 1.3f, 1.0f, 0.28f, env(0.01f, 0.1f));
}
// Pitch falls to half the voice's own: for kBoss from 74.4 Hz to 31 Hz.
Pcm death(engine::Random& r, const Voice& v, float length) {
    return cry(r, v, 1.2f, 0.5f, length, env(0.02f, length * 0.4f, length * 0.2f));
}

Pcm bark(engine::Random& r, int count) {
    // Each bark lasts 0.14 s in a 0.18 s slot, which leaves a gap of 0.04 s. Two barks make a 0.46
    // s buffer, with the second ending at 0.32 s and silence after it.
    Pcm pcm(0.18f * count + 0.1f);
    for (int i = 0; i < count; ++i) {
        pcm.mix(cry(r, kDog, 1.1f, 0.8f, 0.14f, env(0.005f, 0.05f)), i * 0.18f);
    }
    return finish(pcm);
}

Pcm screech(float from, float to, float length) {
    ToneSpec t = sweep(Wave::Saw, from, to, length, env(0.02f, length * 0.4f, length * 0.2f), 0.7f);
    t.vibratoHz = 28;
    t.vibratoDepth = 0.06f;
    Pcm pcm = tone(t);
    // The band is centred midway along the glide, so both ends are softened alike: 2300 to 1500 Hz
    // gives a centre of 1900 Hz.
    bandpass(pcm, (from + to) / 2, 1.5f);
    return finish(pcm);
}

// ---- interface -----------------------------------------------------------------------------

Pcm notes(std::initializer_list<int> midi, float step, float length, Wave wave, float decay,
          float gain = 0.7f) {
    // Note i starts at step * i and lasts for length, so notes overlap when length exceeds step.
    // Four notes with step 0.08 and length 0.35 get 0.67 s, while the last one ends at 0.59 s; the
    // spare step is silence.
    Pcm pcm(step * midi.size() + length);
    int i = 0;
    for (int n : midi) {
        pcm.mix(tone(sweep(wave, noteHz(n), noteHz(n), length, env(0.004f, decay), gain)),
                step * i++);
    }
    return finish(pcm, 0.8f);
}

// The upper partials are not whole multiples of hz, which gives the metallic ring, and they decay
// faster than the base, as struck metal does. The top one lies at 5.4 * hz, so the 3600 Hz bell in
// shellDrop already reaches 19440 Hz; keep it below half of kSampleRate when raising hz. Callers
// apply finish().
Pcm bell(float hz, float length) {
    Pcm pcm = tone(sweep(Wave::Sine, hz, hz, length, env(0.002f, length * 0.35f), 0.7f));
    pcm.mix(
        tone(sweep(Wave::Sine, hz * 2.76f, hz * 2.76f, length, env(0.002f, length * 0.15f), 0.3f)));
    pcm.mix(
        tone(sweep(Wave::Sine, hz * 5.4f, hz * 5.4f, length, env(0.001f, length * 0.06f), 0.15f)));
    return pcm;
}

// ---- the sounds, one recipe each ---------------------------------------------------------------

// One shot per gun id, so every gun is recognisable by ear.
Pcm blasterShot(engine::Random& r) {
    Pcm pcm = laser(1500, 320, 0.22f, Wave::Square, 0, 0);
    // The laser part comes back levelled to a 0.8 peak, so the gain of 0.4 here is relative to
    // that.
    pcm.mix(noise(0.08f, env(0.001f, 0.03f), r, 5000, 300, 0.4f));
    return finish(pcm);
}
Pcm shotgunShot(engine::Random& r) {
    Pcm pcm = gunshot(r, {0.6f, 3400, 0.2f, 120, 38, 0.16f, 2.8f});
    // The echo is applied before the pump is mixed in, so only the blast repeats and the pump
    // stays dry.
    echo(pcm, 0.09f, 0.3f, 0.25f);
    pcm.mix(tone(sweep(Wave::Square, 700, 500, 0.05f, env(0.001f, 0.02f), 0.3f)),
            0.38f);  // the pump
    return finish(pcm);
}
Pcm cannonShot(engine::Random& r) {
    Pcm pcm(0.5f);
    pcm.mix(tone(sweep(Wave::Sine, 110, 40, 0.4f, env(0.002f, 0.15f), 1.0f)));
    pcm.mix(noise(0.3f, env(0.01f, 0.08f), r, 900, 60, 0.7f));
    // A 10 ms square tick sharpens the onset, since the noise above takes 0.01 s to rise.
    pcm.mix(tone(sweep(Wave::Square, 1200, 900, 0.01f, env(0.001f, 0.005f), 0.3f)));
    saturate(pcm, 2.0f);
    return finish(pcm);
}
Pcm rocketShot(engine::Random& r) {
    Pcm pcm(0.9f);
    // The hold of 0.2 s keeps the noise up after the launch thump has died away, which suggests
    // the rocket flying off.
    Pcm whoosh = noise(0.9f, env(0.05f, 0.35f, 0.2f), r, 2500, 200, 0.8f);
    pcm.mix(whoosh);
    pcm.mix(tone(sweep(Wave::Sine, 140, 50, 0.3f, env(0.001f, 0.12f), 0.9f)));
    saturate(pcm, 1.8f);
    return finish(pcm);
}
Pcm flamethrower(engine::Random& r) {
    Pcm pcm = noise(0.35f, env(0.02f, 0.12f, 0.12f), r, 1400, 80, 0.9f);
    pcm.mix(noise(0.35f, env(0.02f, 0.1f, 0.1f), r, 5000, 2500, 0.2f));
    saturate(pcm, 1.5f);
    return finish(pcm);
}
Pcm grenadeBlast(engine::Random& r) {
    return explosion(r, 1.2f, 1300);
}
// The generator is unused, but the parameter has to stay: MadeSound::make is a plain function
// pointer with this signature.
Pcm emptyClick(engine::Random&) {
    Pcm pcm(0.12f);
    pcm.mix(tone(sweep(Wave::Square, 1700, 1500, 0.012f, env(0.0005f, 0.005f), 0.6f)));
    // The second, lower click at 0.06 s makes a press and release pair.
    pcm.mix(tone(sweep(Wave::Square, 900, 800, 0.015f, env(0.0005f, 0.006f), 0.5f)), 0.06f);
    return finish(pcm, 0.7f);
}
Pcm shellDrop(engine::Random&) {
    Pcm pcm(0.25f);
    pcm.mix(bell(3200, 0.12f));
    // The bounce is higher, shorter and half as loud as the first impact.
    pcm.mix(bell(3600, 0.08f), 0.09f, 0.5f);
    return finish(pcm, 0.6f);
}

// Blades.
Pcm bladeCut(engine::Random& r) {
    return finish(swish(r, 0.25f, 2200));
}
Pcm heavyCut(engine::Random& r) {
    Pcm pcm = swish(r, 0.3f, 1400);
    // The thump is mixed in after swish() has filtered its noise, so the band around 1400 Hz does
    // not strip its 160 to 60 Hz range. It starts at 0.12 s, just after the swish has reached its
    // top at 0.105 s.
    pcm.mix(tone(sweep(Wave::Sine, 160, 60, 0.2f, env(0.001f, 0.07f), 0.8f)), 0.12f);
    return finish(pcm);
}
Pcm ringingCut(engine::Random& r) {
    Pcm pcm = swish(r, 0.38f, 1800);
    pcm.mix(bell(1800, 0.4f), 0.05f, 0.5f);
    return finish(pcm);
}
Pcm monsterCut(engine::Random& r) {
    Pcm pcm = noise(0.2f, env(0.001f, 0.05f), r, 900, 60, 0.9f);
    pcm.mix(tone(sweep(Wave::Sine, 130, 50, 0.2f, env(0.001f, 0.06f), 0.8f)));
    saturate(pcm, 2.0f);
    return finish(pcm);
}

// The hero.
Pcm heroHardHit(engine::Random& r) {
    Pcm pcm = cry(r, kMale, 1.5f, 1.0f, 0.4f, env(0.005f, 0.15f));
    pcm.mix(tone(sweep(Wave::Sine, 120, 50, 0.2f, env(0.001f, 0.06f), 0.7f)));
    return finish(pcm);
}
Pcm lowHealth(engine::Random&) {
    Pcm pcm(0.9f);
    // Two low thuds 0.2 s apart form a heartbeat. The beep follows at 0.5 s and ends at 0.62 s,
    // which leaves silence up to 0.9 s.
    for (float at : {0.0f, 0.2f}) {
        pcm.mix(tone(sweep(Wave::Sine, 70, 45, 0.15f, env(0.005f, 0.05f), 1.0f)), at);
    }
    pcm.mix(tone(sweep(Wave::Square, 880, 880, 0.12f, env(0.005f, 0.08f), 0.25f)), 0.5f);
    return finish(pcm);
}
Pcm heroDeath(engine::Random& r) {
    Pcm pcm = death(r, kMale, 1.0f);
    pcm.mix(tone(sweep(Wave::Sine, 90, 30, 0.8f, env(0.01f, 0.3f), 0.6f)), 0.3f);
    return finish(pcm);
}
Pcm heal(engine::Random&) {
    Pcm pcm = notes({72, 76, 79, 84}, 0.08f, 0.35f, Wave::Sine, 0.15f);
    // A quieter, higher sparkle that enters at 0.3 s, just after the fourth note has started at
    // 0.24 s.
    pcm.mix(notes({96, 100}, 0.06f, 0.2f, Wave::Triangle, 0.08f, 0.3f), 0.3f);
    return finish(pcm, 0.75f);
}

// Level objects and hazards.
Pcm gasHiss(engine::Random& r) {
    return finish(noise(1.2f, env(0.12f, 0.35f, 0.4f), r, 0, 2800, 0.8f), 0.6f);
}
Pcm rockfall(engine::Random& r) {
    Pcm pcm = noise(1.3f, env(0.2f, 0.45f, 0.35f), r, 320, 20, 1.0f);
    // Five thuds with base times from 0.15 s to 0.95 s lie on top of the rumble. They are mixed
    // before saturate() so that rocks and rumble distort as one mass.
    for (int i = 0; i < 5; ++i) {
        pcm.mix(tone(sweep(Wave::Sine, 80, 40, 0.2f, env(0.002f, 0.06f), 0.6f)),
                0.15f + 0.2f * i + 0.05f * r.nextFloat());
    }
    saturate(pcm, 1.6f);
    return finish(pcm);
}
Pcm boxBroken(engine::Random& r) {
    Pcm pcm(0.45f);
    for (int i = 0; i < 4; ++i) {
        Pcm crack = noise(0.1f, env(0.001f, 0.025f), r, 0, 500, 0.9f);
        // Each crack gets its own random centre from 900 Hz upwards, so the splinters do not sound
        // like one sample repeated.
        bandpass(crack, 900 + 500 * r.nextFloat(), 2.0f);
        // The gain drops by 0.18 per crack: 1.0, 0.82, 0.64, 0.46. With more than six cracks it
        // would turn negative, so change the slope along with the count.
        pcm.mix(crack, 0.04f * i + 0.02f * r.nextFloat(), 1.0f - 0.18f * i);
    }
    pcm.mix(tone(sweep(Wave::Sine, 180, 90, 0.15f, env(0.001f, 0.05f), 0.5f)));
    return finish(pcm);
}
Pcm wallBroken(engine::Random& r) {
    Pcm pcm = explosion(r, 1.0f, 2600);
    // The rubble is added to an explosion that is already saturated and levelled, so its ten short
    // ticks stay crisp. Their base times run from 0.25 s to 0.79 s.
    for (int i = 0; i < 10; ++i) {
        pcm.mix(noise(0.04f, env(0.001f, 0.012f), r, 6000, 1500, 0.35f),
                0.25f + 0.06f * i + 0.04f * r.nextFloat());
    }
    return finish(pcm);
}
Pcm getKey(engine::Random&) {
    return notes({88, 93, 97, 100}, 0.05f, 0.25f, Wave::Sine, 0.08f);
}
Pcm openDoor(engine::Random& r) {
    ToneSpec creak = sweep(Wave::Saw, 130, 95, 0.6f, env(0.05f, 0.25f, 0.2f), 0.6f);
    creak.vibratoHz = 11;
    creak.vibratoDepth = 0.08f;
    Pcm pcm = tone(creak);
    // Filtering happens before the thud is added. A band around 850 Hz applied later would take
    // away most of the thud's 140 to 60 Hz body.
    bandpass(pcm, 850, 2.5f);
    // The thud and its noise start at 0.6 s, exactly where the creak ends. Change both offsets
    // together with the creak's length.
    pcm.mix(tone(sweep(Wave::Sine, 140, 60, 0.25f, env(0.001f, 0.08f), 0.9f)), 0.6f);
    pcm.mix(noise(0.2f, env(0.001f, 0.05f), r, 800, 40, 0.4f), 0.6f);
    return finish(pcm);
}
Pcm skillStart(engine::Random& r) {
    ToneSpec charge = sweep(Wave::Saw, 180, 1300, 0.7f, env(0.3f, 0.2f, 0.2f), 0.6f);
    charge.vibratoHz = 14;
    charge.vibratoDepth = 0.05f;
    Pcm pcm = tone(charge);
    // Softens the saw only; the airy noise added next reaches up to 6000 Hz and would be dulled if
    // it were mixed in first.
    lowpass(pcm, 3000);
    pcm.mix(noise(0.7f, env(0.4f, 0.2f), r, 6000, 2000, 0.25f));
    return finish(pcm);
}
Pcm skillContinue(engine::Random& r) {
    Pcm pcm = noise(1.4f, env(0.05f, 0.5f, 0.5f), r, 700, 30, 1.0f);
    // Eight crackles spread over the rumble, with base times from 0.1 s to 1.15 s, so the last
    // still falls within the 1.4 s.
    for (int i = 0; i < 8; ++i) {
        Pcm zap = noise(0.06f, env(0.001f, 0.02f), r, 0, 2500, 0.6f);
        pcm.mix(zap, 0.1f + 0.15f * i + 0.05f * r.nextFloat());
    }
    saturate(pcm, 2.2f);
    return finish(pcm);
}
Pcm upgrade(engine::Random&) {
    Pcm pcm = notes({60, 64, 67, 72, 76, 79, 84}, 0.06f, 0.3f, Wave::Square, 0.12f, 0.45f);
    // Takes the harsh upper harmonics off the square wave notes.
    lowpass(pcm, 4000);
    return finish(pcm, 0.75f);
}

// Interface.
Pcm buy(engine::Random&) {
    Pcm pcm(0.6f);
    pcm.mix(bell(noteHz(88), 0.3f));
    pcm.mix(bell(noteHz(93), 0.45f), 0.09f);
    return finish(pcm, 0.75f);
}
Pcm achievement(engine::Random&) {
    Pcm pcm = notes({67, 72, 76}, 0.11f, 0.3f, Wave::Triangle, 0.12f);
    // The offset of 0.33 s is three steps of 0.11 s, so the long final note lands on the beat
    // where a fourth note would come. The quiet square tone below it is twelve semitones lower, at
    // the same moment.
    pcm.mix(
        tone(sweep(Wave::Triangle, noteHz(79), noteHz(79), 0.6f, env(0.005f, 0.3f, 0.1f), 0.7f)),
        0.33f);
    pcm.mix(tone(sweep(Wave::Square, noteHz(67), noteHz(67), 0.6f, env(0.005f, 0.3f, 0.1f), 0.2f)),
            0.33f);
    return finish(pcm, 0.8f);
}
Pcm star(engine::Random&) {
    Pcm pcm = bell(noteHz(91), 0.6f);
    pcm.mix(bell(noteHz(98), 0.5f), 0.04f, 0.6f);
    echo(pcm, 0.11f, 0.3f, 0.3f);
    return finish(pcm, 0.75f);
}
Pcm npcTalk(engine::Random& r) {
    Pcm pcm(0.45f);
    for (int i = 0; i < 5; ++i) {
        // A new random pitch from 420 Hz upwards for each syllable. Syllables last 0.055 s in
        // slots of 0.075 s, so short gaps separate them as in babbled speech.
        const float f = 420 + 380 * r.nextFloat();
        pcm.mix(tone(sweep(Wave::Square, f, f * 0.9f, 0.055f, env(0.003f, 0.03f), 0.4f)),
                0.075f * i);
    }
    lowpass(pcm, 3500);
    return finish(pcm, 0.6f);
}
Pcm weaponTypeChange(engine::Random& r) {
    Pcm pcm(0.2f);
    pcm.mix(noise(0.04f, env(0.001f, 0.01f), r, 0, 1800, 0.6f));
    pcm.mix(tone(sweep(Wave::Square, 700, 1050, 0.08f, env(0.002f, 0.03f), 0.4f)), 0.05f);
    return finish(pcm, 0.7f);
}
Pcm bodyScan(engine::Random&) {
    Pcm pcm(1.0f);
    ToneSpec up = sweep(Wave::Triangle, 400, 1300, 0.5f, env(0.02f, 0.5f, 0.3f), 0.6f);
    ToneSpec down = sweep(Wave::Triangle, 1300, 400, 0.5f, env(0.02f, 0.3f, 0.2f), 0.6f);
    // Both halves share one vibrato and meet at 1300 Hz at 0.5 s, so the scan seems to turn round
    // rather than restart.
    up.vibratoHz = down.vibratoHz = 16;
    up.vibratoDepth = down.vibratoDepth = 0.03f;
    pcm.mix(tone(up));
    pcm.mix(tone(down), 0.5f);
    return finish(pcm, 0.6f);
}
Pcm bodyDown(engine::Random& r) {
    Pcm pcm = tone(sweep(Wave::Sine, 210, 80, 0.3f, env(0.001f, 0.1f), 1.0f));
    pcm.mix(bell(900, 0.35f), 0, 0.5f);
    pcm.mix(noise(0.1f, env(0.001f, 0.03f), r, 2000, 100, 0.4f));
    return finish(pcm);
}

// Monsters.
Pcm chopper(engine::Random& r) {
    Pcm pcm = noise(0.6f, env(0.05f, 0.25f, 0.2f), r, 0, 700, 0.9f);
    bandpass(pcm, 1600, 1.4f);
    for (std::size_t i = 0; i < pcm.size(); ++i) {  // the spinning blade
        // Multiplies the noise by a 14 Hz wave that swings between 0.10 and 1.00. It stays above
        // zero because 0.55 exceeds 0.45, so the blade pulses without falling silent or inverting
        // the signal. Over 0.6 s this gives about 8.4 turns.
        pcm.samples()[i] *= 0.55f + 0.45f * std::sin(6.2831853f * 14.0f * i / kSampleRate);
    }
    return finish(pcm, 0.8f);
}
Pcm dogAttack(engine::Random& r) {
    return bark(r, 2);
}
Pcm crawlerDeath(engine::Random& r) {
    Pcm pcm = death(r, kCrawler, 0.9f);
    // Enters at 0.3 s and ends at 0.9 s, together with the cry.
    pcm.mix(noise(0.6f, env(0.05f, 0.2f), r, 600, 80, 0.4f), 0.3f);  // the gurgle
    return finish(pcm);
}
Pcm firstBossDeath(engine::Random& r) {
    Pcm pcm = death(r, kBoss, 2.0f);
    // Starts at 0.6 s and lasts 1.4 s, so it ends together with the 2.0 s cry. Both parts are
    // already levelled, hence the 0.8 that keeps the blast a little behind the voice.
    pcm.mix(explosion(r, 1.4f, 900), 0.6f, 0.8f);
    return finish(pcm);
}
Pcm secondBossDeath(engine::Random& r) {
    Pcm pcm = explosion(r, 1.5f, 2200);
    pcm.mix(bell(420, 1.0f), 0, 0.6f);
    pcm.mix(bell(310, 1.0f), 0.12f, 0.5f);
    return finish(pcm);
}

// ---- the tables ------------------------------------------------------------------------------

struct GunSound {
    const char* path;
    Shot shot;
};

// Lighter guns here have shorter decays, a brighter crack and a higher thump; heavier ones go the
// other way and are driven harder.
constexpr GunSound kGunshots[] = {
    {.path = "MS/Weapon/3.mp3",
     .shot = {.length = 0.28f,
              .noiseCut = 6500,
              .noiseDecay = 0.06f,
              .thumpFrom = 240,
              .thumpTo = 80,
              .thumpDecay = 0.05f,
              .drive = 1.8f}},
    {.path = "MS/Weapon/4.mp3",
     .shot = {.length = 0.14f,
              .noiseCut = 8000,
              .noiseDecay = 0.035f,
              .thumpFrom = 320,
              .thumpTo = 130,
              .thumpDecay = 0.03f,
              .drive = 1.6f}},
    {.path = "MS/Weapon/7.mp3",
     .shot = {.length = 0.3f,
              .noiseCut = 5200,
              .noiseDecay = 0.08f,
              .thumpFrom = 170,
              .thumpTo = 60,
              .thumpDecay = 0.07f,
              .drive = 2.4f}},
    {.path = "MS/Weapon/11.mp3",
     .shot = {.length = 0.09f,
              .noiseCut = 9000,
              .noiseDecay = 0.022f,
              .thumpFrom = 380,
              .thumpTo = 180,
              .thumpDecay = 0.02f,
              .drive = 1.5f}},
};

struct LaserSound {
    const char* path;
    float from;
    float to;
    float length;
    Wave wave;
    float vibratoHz;
    // Becomes vibratoDepth, so it has an effect only together with vibratoHz.
    float depth;
};

constexpr LaserSound kLasers[] = {
    {.path = "MS/Weapon/10.mp3",
     .from = 2400,
     .to = 600,
     .length = 0.3f,
     .wave = Wave::Saw,
     .vibratoHz = 45,
     .depth = 0.04f},
    {.path = "MS/Weapon/17.mp3",
     .from = 520,
     .to = 140,
     .length = 0.42f,
     .wave = Wave::Sine,
     .vibratoHz = 30,
     .depth = 0.3f},
};

// A single swept tone.
struct BlipSound {
    const char* path;
    Wave wave;
    float from;
    float to;
    float seconds;
    Envelope env;
    float gain;
    // Level given to finish(), while gain applies to the tone before that. To make a blip louder
    // or softer, change peak, because the levelling overrides gain.
    float peak;
};

// The table is constexpr and calls env(), so env() must stay constexpr too.
constexpr BlipSound kBlips[] = {
    {.path = "MS/Sound/EfJump.mp3",
     .wave = Wave::Square,
     .from = 280,
     .to = 620,
     .seconds = 0.14f,
     .env = env(0.003f, 0.06f),
     .gain = 0.5f,
     .peak = 0.6f},
    {.path = "MS/Sound/EfDrops.mp3",
     .wave = Wave::Sine,
     .from = 1400,
     .to = 380,
     .seconds = 0.14f,
     .env = env(0.002f, 0.05f),
     .gain = 0.8f,
     .peak = 0.6f},
    {.path = "MS2/rankPress.mp3",
     .wave = Wave::Sine,
     .from = 620,
     .to = 940,
     .seconds = 0.06f,
     .env = env(0.002f, 0.025f),
     .gain = 0.8f,
     .peak = 0.6f},
    {.path = "MS4/numadd.mp3",
     .wave = Wave::Sine,
     .from = 2100,
     .to = 2100,
     .seconds = 0.03f,
     .env = env(0.001f, 0.01f),
     .gain = 0.6f,
     .peak = 0.45f},
};

enum class Call { Growl, Roar, Grunt, Death };

// A voice's call; `length` is unused by the grunt, which is always short.
struct CallSound {
    const char* path;
    Voice voice;
    Call call;
    // Rows for Growl, Roar and Death must set this. Left at 0 it would ask for a cry of no
    // duration, with hold and decay of 0 as well.
    float length = 0;
};

constexpr CallSound kCalls[] = {
    {.path = "MS/Sound/EfBeAttacked.mp3", .voice = kMale, .call = Call::Grunt},
    {.path = "MS/Monster/male/standby.mp3", .voice = kMale, .call = Call::Growl, .length = 1.1f},
    {.path = "MS/Monster/male/attack.mp3", .voice = kMale, .call = Call::Roar, .length = 0.5f},
    {.path = "MS/Monster/male/beAttacked.mp3", .voice = kMale, .call = Call::Grunt},
    {.path = "MS/Monster/male/dead.mp3", .voice = kMale, .call = Call::Death, .length = 0.9f},
    {.path = "MS/Monster/female/attack.mp3", .voice = kFemale, .call = Call::Roar, .length = 0.5f},
    {.path = "MS/Monster/female/beAttacked.mp3", .voice = kFemale, .call = Call::Grunt},
    {.path = "MS/Monster/female/dead.mp3", .voice = kFemale, .call = Call::Death, .length = 1.0f},
    {.path = "MS/Monster/boss1/standby.mp3", .voice = kBoss, .call = Call::Growl, .length = 1.3f},
    {.path = "MS/Monster/boss1/attack.mp3", .voice = kBoss, .call = Call::Roar, .length = 0.8f},
    {.path = "MS/Monster/boss1/dead.mp3", .voice = kBoss, .call = Call::Death, .length = 1.6f},
    {.path = "MS3/1_10Dead.mp3",
     .voice = {.pitch = 100, .f1 = 560, .f2 = 1000, .breath = 0.3f, .drive = 2.0f},
     .call = Call::Death,
     .length = 0.8f},
    {.path = "MS3/4BeAttack.mp3", .voice = kCrawler, .call = Call::Grunt},
    {.path = "MS4/1BeAttack.mp3", .voice = kWalker, .call = Call::Grunt},
    {.path = "MS4/1Dead.mp3", .voice = kWalker, .call = Call::Death, .length = 0.9f},
    {.path = "MS4/3BeAttack.mp3",
     .voice = {.pitch = 200, .f1 = 700, .f2 = 1400, .breath = 0.35f, .drive = 1.6f},
     .call = Call::Grunt},
};

// A cry with its own pitch glide and envelope.
struct CrySound {
    const char* path;
    Voice voice;
    float from;
    float to;
    float length;
    Envelope env;
};

// These do not fit the four fixed calls. The hurt dog, for instance, runs from 2.0 to 3.0 times
// kDog's 300 Hz, a yelp rising from 600 to 900 Hz, where a grunt would fall.
constexpr CrySound kCries[] = {
    {.path = "MS/Monster/dog/standby.mp3",
     .voice = {.pitch = 95, .f1 = 420, .f2 = 1100, .breath = 0.7f, .drive = 2.2f},
     .from = 1.0f,
     .to = 0.9f,
     .length = 1.0f,
     .env = env(0.1f, 0.4f, 0.3f)},
    {.path = "MS/Monster/dog/beAttacked.mp3",
     .voice = kDog,
     .from = 2.0f,
     .to = 3.0f,
     .length = 0.22f,
     .env = env(0.005f, 0.08f)},
    {.path = "MS/Monster/dog/dead.mp3",
     .voice = kDog,
     .from = 2.3f,
     .to = 1.0f,
     .length = 0.8f,
     .env = env(0.01f, 0.3f, 0.2f)},
    {.path = "MS/Monster/boss1/beAttacked.mp3",
     .voice = kBoss,
     .from = 1.4f,
     .to = 1.1f,
     .length = 0.35f,
     .env = env(0.01f, 0.12f)},
};

struct ScreechSound {
    const char* path;
    float from;
    float to;
    float length;
};

constexpr ScreechSound kScreeches[] = {
    {.path = "MS/Monster/hawk/attack.mp3", .from = 2300, .to = 1500, .length = 0.6f},
    {.path = "MS/Monster/hawk/beAttacked.mp3", .from = 1900, .to = 2500, .length = 0.22f},
    {.path = "MS/Monster/hawk/dead.mp3", .from = 2000, .to = 600, .length = 0.8f},
};

struct MadeSound {
    const char* path;
    // A plain pointer, so a recipe must be a free function or a lambda without captures, and its
    // tuning lives in its own body.
    Pcm (*make)(engine::Random&);
};

constexpr MadeSound kMadeSounds[] = {
    {.path = "MS/Weapon/5.mp3", .make = blasterShot},
    {.path = "MS/Weapon/8.mp3", .make = shotgunShot},
    {.path = "MS/Weapon/9.mp3", .make = cannonShot},
    {.path = "MS/Weapon/16.mp3", .make = rocketShot},
    {.path = "MS2/firegun.mp3", .make = flamethrower},
    {.path = "MS/Weapon/grenade.mp3", .make = grenadeBlast},
    {.path = "MS4/noBullet.mp3", .make = emptyClick},
    {.path = "MS/Sound/ShellDrop.mp3", .make = shellDrop},
    {.path = "MS/Sound/EfCut.mp3", .make = bladeCut},
    {.path = "MS4/5Cut.mp3", .make = heavyCut},
    {.path = "MS4/8Cut.mp3", .make = ringingCut},
    {.path = "MS/Sound/EfMonsterBeCutted.mp3", .make = monsterCut},
    {.path = "MS/Sound/EfBeAttacked2.mp3", .make = heroHardHit},
    {.path = "MS/Sound/EfBloodLess.mp3", .make = lowHealth},
    {.path = "MS/Sound/EfHeroDead.mp3", .make = heroDeath},
    {.path = "MS2/heal.mp3", .make = heal},
    {.path = "MS/Sound/EfGas.mp3", .make = gasHiss},
    {.path = "MS/Sound/EfRock.mp3", .make = rockfall},
    {.path = "MS3/BoxBroken.mp3", .make = boxBroken},
    {.path = "MS2/wallbroken.mp3", .make = wallBroken},
    {.path = "MS2/getKey.mp3", .make = getKey},
    {.path = "MS2/opendoor.mp3", .make = openDoor},
    {.path = "MS4/skillstart.mp3", .make = skillStart},
    {.path = "MS4/skillcontinue.mp3", .make = skillContinue},
    {.path = "MS/Sound/EfUpgrade.mp3", .make = upgrade},
    {.path = "MS2/buy.mp3", .make = buy},
    {.path = "MS3/getAchieve.mp3", .make = achievement},
    {.path = "MS3/star.mp3", .make = star},
    {.path = "MS3/NPCTalk.mp3", .make = npcTalk},
    {.path = "MS3/WeaponTypeChange.mp3", .make = weaponTypeChange},
    {.path = "MS4/bodyscan.mp3", .make = bodyScan},
    {.path = "MS4/bodydown.mp3", .make = bodyDown},
    {.path = "MS/Monster/male/chopper.mp3", .make = chopper},
    {.path = "MS/Monster/dog/attack.mp3", .make = dogAttack},
    {.path = "MS3/4Dead.mp3", .make = crawlerDeath},
    {.path = "MS3/BOSS1dead.mp3", .make = firstBossDeath},
    {.path = "MS3/BOSS2dead.mp3", .make = secondBossDeath},
};

Pcm callOf(engine::Random& r, const CallSound& s) {
    switch (s.call) {
        case Call::Growl:
            return growl(r, s.voice, s.length);
        case Call::Roar:
            return roar(r, s.voice, s.length);
        case Call::Grunt:
            return grunt(r, s.voice);
        case Call::Death:
            return death(r, s.voice, s.length);
    }
    // Reached only if call holds no listed value, because each enumerator returns above. A new
    // Call without its own case would end up here and yield an empty sound.
    return Pcm(0);
}

}  // namespace

// Registers one callback per table row and leaves the synthesis to those callbacks. The lambdas
// capture their row by value, so they do not depend on the loop variable. Where a builder takes no
// generator, the lambda leaves its parameter unnamed to keep the common signature.
void addSoundEffects(Plan& plan) {
    for (const GunSound& s : kGunshots) {
        plan.sound(s.path, [s](engine::Random& r) { return gunshot(r, s.shot); });
    }
    for (const LaserSound& s : kLasers) {
        plan.sound(s.path, [s](engine::Random&) {
            return laser(s.from, s.to, s.length, s.wave, s.vibratoHz, s.depth);
        });
    }
    for (const BlipSound& s : kBlips) {
        plan.sound(s.path, [s](engine::Random&) {
            // Blips have no builder of their own: tone, envelope and final level all come straight
            // from the row.
            return finish(tone(sweep(s.wave, s.from, s.to, s.seconds, s.env, s.gain)), s.peak);
        });
    }
    for (const CallSound& s : kCalls) {
        plan.sound(s.path, [s](engine::Random& r) { return callOf(r, s); });
    }
    for (const CrySound& s : kCries) {
        plan.sound(s.path, [s](engine::Random& r) {
            return cry(r, s.voice, s.from, s.to, s.length, s.env);
        });
    }
    for (const ScreechSound& s : kScreeches) {
        plan.sound(s.path, [s](engine::Random&) { return screech(s.from, s.to, s.length); });
    }
    for (const MadeSound& s : kMadeSounds) {
        plan.sound(s.path, s.make);
    }
}

}  // namespace assetgen
