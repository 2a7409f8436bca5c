#include "engine/audio/SdlMixerAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "SoundFiles.h"

using engine::SdlMixerAudio;

namespace {

// Runs against SDL's dummy audio driver: a real mixer with no speaker.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio_ = SdlMixerAudio::open();
        if (!audio_)
            GTEST_SKIP() << "no SDL audio driver";
    }

    SoundFiles files_;
    std::unique_ptr<SdlMixerAudio> audio_;
};

}  // namespace

TEST_F(SdlMixerAudioTest, MusicPlaysPausesResumesAndStops) {
    files_.writeWav("MS/Music/loop.wav");
    audio_->preloadMusic("MS/Music/loop.mp3");
    audio_->playMusic("MS/Music/loop.mp3", true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->pauseMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->stopMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(SdlMixerAudioTest, MissingOrUndecodableMusicIsSilence) {
    files_.writeWav("MS/Music/loop.wav");
    files_.write("MS/Music/broken.ogg", "not an ogg file");
    audio_->playMusic("MS/Music/loop.mp3", true);
    audio_->playMusic("MS/Music/absent.mp3", true);
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->playMusic("MS/Music/broken.mp3", false);
    EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(SdlMixerAudioTest, EffectsGetDistinctIdsEvenWhenSilent) {
    files_.writeWav("SoundEffect/shot.wav");
    audio_->preloadEffect("SoundEffect/shot.mp3");
    const int a = audio_->playEffect("SoundEffect/shot.mp3", true);
    const int b = audio_->playEffect("SoundEffect/absent.mp3");
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    audio_->stopEffect(b);
    audio_->stopEffect(a);
    audio_->stopEffect(a);
    audio_->pauseAllEffects();
    audio_->resumeAllEffects();
    audio_->stopAllEffects();
}

TEST_F(SdlMixerAudioTest, VolumeIsClampedAndKeptWhilePaused) {
    audio_->setEffectsVolume(42.0f);
    audio_->pauseAllEffects();
    EXPECT_EQ(audio_->effectsVolume(), 42.0f);
    audio_->resumeAllEffects();
    EXPECT_EQ(audio_->effectsVolume(), 42.0f);
    audio_->setEffectsVolume(250.0f);
    EXPECT_EQ(audio_->effectsVolume(), 100.0f);
    audio_->setEffectsVolume(-1.0f);
    EXPECT_EQ(audio_->effectsVolume(), 0.0f);
}

TEST_F(SdlMixerAudioTest, OnlyOneDeviceAtATime) {
    EXPECT_EQ(SdlMixerAudio::open(), nullptr);
    audio_.reset();
    EXPECT_NE(SdlMixerAudio::open(), nullptr);
}
