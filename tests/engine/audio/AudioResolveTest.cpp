/*
 * Checks how a sound name asked for by the game is turned into a file on disk, using a temporary
 * resource folder that is removed after each test. The extension in the name matters little: the
 * stem is tried as ogg, wav and mp3 in that order. A name without a file gives an empty result and
 * one logged problem, however often it is asked for.
 */
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"

using engine::Audio;
using engine::Log;

TEST(AudioResolve, PrefersOggThenWavThenMp3) {
    SoundFiles files;
    struct Case {
        std::vector<std::string> onDisk;
        std::string asked;
        std::string expected;
    };
    const Case cases[] = {
        {{"MS/a.ogg", "MS/a.wav", "MS/a.mp3"}, "MS/a.mp3", "MS/a.ogg"},
        {{"MS/b.wav", "MS/b.mp3"}, "MS/b.mp3", "MS/b.wav"},
        {{"MS/c.mp3"}, "MS/c.mp3", "MS/c.mp3"},
        {{"MS/d.ogg"}, "MS/d.wav", "MS/d.ogg"},  // the stem counts, not the extension asked
        {{"MS/e.ogg"}, "MS/e", "MS/e.ogg"},      // a bare stem works too
        {{"MS.v2/f.wav"}, "MS.v2/f.mp3", "MS.v2/f.wav"},  // a dot in a folder is no extension
        {{"MS/g.flac"}, "MS/g.flac", "MS/g.flac"},        // other files are used as named
    };
    for (const Case& c : cases) {
        // Files pile up from case to case, so each case needs a stem of its own.
        for (const auto& path : c.onDisk) files.write(path, "x");
        EXPECT_EQ(Audio::resolve(c.asked), files.full(c.expected)) << c.asked;
    }
}

TEST(AudioResolve, AMissingSoundIsReportedOnce) {
    SoundFiles files;
    Log::resetOnce();
    const int before = Log::problemCount();
    EXPECT_FALSE(Audio::resolve("SoundEffect/nothing.mp3").has_value());
    EXPECT_FALSE(Audio::resolve("SoundEffect/nothing.mp3").has_value());
    EXPECT_EQ(Log::problemCount(), before + 1);
    EXPECT_FALSE(Audio::resolve("").has_value());
}

TEST(AudioResolve, RecordingBackendChecksFilesOnlyWhenAsked) {
    SoundFiles files;
    Log::resetOnce();
    const int before = Log::problemCount();
    engine::RecordingAudio quiet;
    quiet.playEffect("SoundEffect/none1.mp3");
    EXPECT_EQ(Log::problemCount(), before);

    engine::RecordingAudio checking(true);
    checking.playEffect("SoundEffect/none2.mp3");
    checking.playEffect("SoundEffect/none2.mp3");
    checking.preloadMusic("MS/none3.mp3");
    // The effect played twice counts once and the missing music adds the second.
    EXPECT_EQ(Log::problemCount(), before + 2);
    // Silence, but the game's call still went through.
    EXPECT_EQ(checking.playingEffectCount(), 2);
}
