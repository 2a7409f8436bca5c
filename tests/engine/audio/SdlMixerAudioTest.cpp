#include "engine/audio/SdlMixerAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "SoundFiles.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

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

// Each of these went to the mixer as it was; a music WAV of 0 channels ended the process with a
// division by zero inside it. Now each is one reported resource problem and silence.
TEST_F(SdlMixerAudioTest, SoundsWithBadHeadersAreSilenceNotACrash) {
    using Wav = SoundFiles::Wav;
    const Wav broken[] = {
        [] {
            Wav w;
            w.channels = 0;
            return w;
        }(),
        [] {
            Wav w;
            w.rate = 0;
            return w;
        }(),
        [] {
            Wav w;
            w.bits = 0;
            return w;
        }(),
        [] {
            Wav w;
            w.claimedData = 0xffffffff;
            return w;
        }(),
    };
    engine::Log::resetOnce();
    engine::FileSystem::resetResourceProblemCount();
    int n = 0;
    for (const Wav& wav : broken) {
        const std::string name = "MS/Music/bad" + std::to_string(n++);
        files_.writeWav(name + ".wav", wav);
        audio_->playMusic(name + ".mp3", true);
        EXPECT_FALSE(audio_->isMusicPlaying()) << name;
        files_.writeWav("SoundEffect/" + name.substr(9) + ".wav", wav);
        EXPECT_GT(audio_->playEffect("SoundEffect/" + name.substr(9) + ".mp3"), 0);
    }
    EXPECT_EQ(engine::FileSystem::resourceProblemCount(), 8);
    // A good file still plays after them.
    files_.writeWav("MS/Music/good.wav");
    audio_->playMusic("MS/Music/good.mp3", true);
    EXPECT_TRUE(audio_->isMusicPlaying());
}

// Chunks other than the format and the data never reach the mixer, which trusts their lengths
// (its reader of a LIST chunk of 3 bytes read past its buffer); the sound itself plays.
TEST_F(SdlMixerAudioTest, OnlyTheFormatAndDataOfAWavReachTheMixer) {
    std::string wav = SoundFiles::wavBytes(SoundFiles::Wav());
    std::string list = "LIST";
    SoundFiles::put32(list, 3);
    wav.insert(36, list + "INF" + std::string(1, '\0'));
    files_.write("MS/Music/tagged.wav", wav);
    audio_->playMusic("MS/Music/tagged.mp3", true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    files_.write("SoundEffect/tagged.wav", wav);
    audio_->playEffect("SoundEffect/tagged.mp3");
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
