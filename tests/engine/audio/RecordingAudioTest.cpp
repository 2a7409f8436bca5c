/*
 * Exercises the audio backend that makes no sound and instead keeps the state of the music, the
 * effects, the volume and the list of calls. The tests drive it through the same calls a game
 * makes and then read that state back. Each works on its own instance, except where the shared
 * backend is replaced and has to be put back.
 */
#include "engine/audio/RecordingAudio.h"

#include <gtest/gtest.h>

using engine::Audio;
using engine::RecordingAudio;
using State = engine::RecordingAudio::State;

TEST(RecordingAudio, MusicFollowsPlayPauseResumeStop) {
    RecordingAudio audio;
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.playMusic("MS/Music/mainmenu/mainmenu.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicPath(), "MS/Music/mainmenu/mainmenu.mp3");
    EXPECT_TRUE(audio.musicLoops());

    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicState(), State::Paused);
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.stopMusic();
    EXPECT_EQ(audio.musicState(), State::Stopped);
    // Resuming stopped music does not start it again.
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.playMusic("MS/Music/level1/1.mp3", false);
    // Starting new music replaces both the path and the loop flag of the previous one.
    EXPECT_EQ(audio.musicPath(), "MS/Music/level1/1.mp3");
    EXPECT_FALSE(audio.musicLoops());
}

TEST(RecordingAudio, EffectIdsAreDistinctAndStopOnlyTheirEffect) {
    RecordingAudio audio;
    const int first = audio.playEffect("SoundEffect/a.mp3");
    const int second = audio.playEffect("SoundEffect/a.mp3");
    const int third = audio.playEffect("SoundEffect/b.mp3", true);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);

    // The first two effects play the same file, so this shows that an effect is stopped by its id
    // and not by its path.
    audio.stopEffect(second);
    EXPECT_EQ(audio.effectState(first), State::Playing);
    EXPECT_EQ(audio.effectState(second), State::Stopped);
    EXPECT_EQ(audio.effectState(third), State::Playing);
    EXPECT_TRUE(audio.effects().at(third).loop);

    audio.stopEffect(12345);  // unknown ids are ignored
    audio.stopEffect(-1);
    // The first and third are still playing after the two calls with unknown ids.
    EXPECT_EQ(audio.playingEffectCount(), 2);

    audio.stopAllEffects();
    EXPECT_EQ(audio.playingEffectCount(), 0);
    // Ids keep rising after everything was stopped, so an old id held by the game cannot hit a
    // newer effect.
    EXPECT_GT(audio.playEffect("SoundEffect/a.mp3"), third);
}

TEST(RecordingAudio, VolumeIsKeptWhilePausedAndClamped) {
    RecordingAudio audio;
    EXPECT_EQ(audio.effectsVolume(), 100.0f);
    const int id = audio.playEffect("SoundEffect/a.mp3");

    audio.setEffectsVolume(37.5f);
    audio.pauseAllEffects();
    EXPECT_EQ(audio.effectState(id), State::Paused);
    EXPECT_EQ(audio.effectsVolume(), 37.5f);

    audio.setEffectsVolume(0.0f);  // the game's "sound off" while paused
    audio.resumeAllEffects();
    EXPECT_EQ(audio.effectState(id), State::Playing);
    EXPECT_EQ(audio.effectsVolume(), 0.0f);

    const std::pair<float, float> cases[] = {{150.0f, 100.0f}, {-5.0f, 0.0f}, {50.0f, 50.0f}};
    // Values outside 0 to 100 are moved to the nearer end instead of being refused.
    for (auto [given, kept] : cases) {
        audio.setEffectsVolume(given);
        EXPECT_EQ(audio.effectsVolume(), kept) << given;
    }
}

TEST(RecordingAudio, PauseAllSparesStoppedEffects) {
    RecordingAudio audio;
    const int stopped = audio.playEffect("SoundEffect/a.mp3");
    audio.stopEffect(stopped);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    // Resuming may restart only what the pause had halted; an effect stopped earlier stays
    // stopped.
    EXPECT_EQ(audio.effectState(stopped), State::Stopped);
}

TEST(RecordingAudio, CallsAreRecordedInOrder) {
    RecordingAudio audio;
    audio.preloadMusic("MS/Music/level1/1.mp3");
    audio.preloadEffect("SoundEffect/zmanhua1.mp3");
    audio.setEffectsVolume(100);
    audio.playMusic("MS/Music/level1/1.mp3", true);
    audio.playEffect("SoundEffect/zmanhua1.mp3");
    audio.pauseAllEffects();
    audio.pauseMusic();

    // The text of each entry is part of what is tested. An effect carries its id before the path,
    // the word loop appears only for looping sounds, and a whole volume is written without
    // decimals.
    const std::vector<std::string> expected = {"preloadMusic MS/Music/level1/1.mp3",
                                               "preloadEffect SoundEffect/zmanhua1.mp3",
                                               "setEffectsVolume 100",
                                               "playMusic MS/Music/level1/1.mp3 loop",
                                               "playEffect 1 SoundEffect/zmanhua1.mp3",
                                               "pauseAllEffects",
                                               "pauseMusic"};
    EXPECT_EQ(audio.calls(), expected);
    EXPECT_EQ(audio.preloadedMusic().count("MS/Music/level1/1.mp3"), 1u);
    EXPECT_EQ(audio.preloadedEffects().count("SoundEffect/zmanhua1.mp3"), 1u);
}

TEST(RecordingAudio, LongRunsKeepBoundedHistory) {
    RecordingAudio audio;
    const int looping = audio.playEffect("SoundEffect/loop.mp3", true);
    // Three times the limit, so old entries have to be dropped along the way. The looping effect
    // is the oldest of all and must still be kept, because it is still needed by whoever holds its
    // id.
    for (size_t i = 0; i < RecordingAudio::kMaxEffects * 3; ++i) {
        audio.playEffect("SoundEffect/shot.mp3");
    }
    EXPECT_LE(audio.effects().size(), RecordingAudio::kMaxEffects);
    EXPECT_EQ(audio.effectState(looping), State::Playing);
    // Together with the calls already made, this goes past the limit whatever its value.
    for (size_t i = 0; i < RecordingAudio::kMaxCalls; ++i) {
        audio.stopMusic();
    }
    EXPECT_LE(audio.calls().size(), RecordingAudio::kMaxCalls);
    // Trimming removes older calls, so the latest one is still at the end.
    EXPECT_EQ(audio.calls().back(), "stopMusic");
}

TEST(Audio, SharedDefaultsToANullBackendAndCanBeReplaced) {
    Audio::shared().playEffect("SoundEffect/a.mp3");  // safe before any host set-up
    auto recording = std::make_unique<RecordingAudio>();
    // Taken before the move, since the unique pointer is empty afterwards. It may be used only
    // while the shared backend owns the object.
    RecordingAudio* installed = recording.get();
    Audio::setShared(std::move(recording));
    EXPECT_EQ(&Audio::shared(), installed);
    Audio::shared().playMusic("MS2/moreIndex.mp3", true);
    EXPECT_EQ(installed->musicPath(), "MS2/moreIndex.mp3");

    // Null brings back a default backend, which also keeps this recording from leaking into later
    // tests. From here on the old pointer is only compared, not followed.
    Audio::setShared(nullptr);
    EXPECT_NE(&Audio::shared(), installed);
    EXPECT_FALSE(Audio::shared().isMusicPlaying());
}

TEST(Audio, WithoutADeviceTheDefaultIsTheNullBackend) {
    auto audio = Audio::createDefault(false);
    ASSERT_NE(audio, nullptr);
    // The null backend is itself a RecordingAudio, so the cast tells it from a backend with a real
    // device.
    EXPECT_NE(dynamic_cast<RecordingAudio*>(audio.get()), nullptr);
}
