/*
 * Checks AudioSource playback through the source's own state and through the mixer's voices and
 * recorded events. Tests set up a source, call Play, Pause or Stop, and step the engine by fixed
 * amounts so that clip positions can be worked out exactly. The last test needs no engine: it
 * builds a WAV file in memory and checks the parsed length and the refusals.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct AudioFixture : ::testing::Test {
    // Must stay the first member: members are initialised in this order, and the source and mixer
    // below are obtained from a running engine.
    Engine engine;
    AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    AudioMixer& mixer = AudioMixer::Current();
};

}  // namespace

TEST_F(AudioFixture, ANonLoopingClipEndsAfterItsLengthInRealTimeEvenWhenTheGameIsPaused) {
    source->clip = AudioClip::Create("click", 1.0f);
    Time::SetTimeScale(0);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Three steps reach 0.75 s although game time stands still; the fourth reaches the length of 1
    // s, which frees the voice, rewinds the source and records an End event.
    engine.StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    engine.Step(0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_EQ(mixer.Count(AudioEventKind::End, "click"), 1);
}

TEST_F(AudioFixture, ALoopingClipWrapsAndPauseHoldsThePosition) {
    source->clip = AudioClip::Create("music", 1.0f);
    source->loop = true;
    source->pitch = 2;
    source->Play();
    engine.StepFrames(3, 0.25f);  // 1.5 s of clip
    EXPECT_TRUE(source->isPlaying());
    // 3 * 0.25 s at pitch 2 is 1.5 s, less one clip length of 1 s.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    engine.StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    ASSERT_EQ(mixer.voiceCount(), 1) << "a paused source still holds its voice";
    EXPECT_TRUE(mixer.Voices()[0].paused);

    source->UnPause();
    // 0.125 s at pitch 2 adds 0.25 s to the held 0.5 s.
    engine.Step(0.125f);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
}

TEST_F(AudioFixture, PlayRestartsStopRewindsAndMuteSilencesTheVoiceOnly) {
    source->clip = AudioClip::Create("voice_1", 4.0f);
    source->volume = 3;
    source->Play();
    engine.Step(1);
    // Playing again restarts the clip and counts as a second Play event, but not as a Stop: the
    // totals below are 2 and 1.
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0);
    source->mute = true;
    engine.Step(1);
    ASSERT_EQ(mixer.voiceCount(), 1);
    EXPECT_EQ(mixer.Voices()[0].volume, 0);
    source->mute = false;
    // No step lies between unmuting and this read, so the voice's volume follows the source at
    // once; 3 is clamped to 1.
    EXPECT_EQ(mixer.Voices()[0].volume, 1) << "read within 0..1";
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(mixer.Count(AudioEventKind::Play, "voice_1"), 2);
    EXPECT_EQ(mixer.Count(AudioEventKind::Stop, "voice_1"), 1);
}

TEST_F(AudioFixture, NoClipPlaysNothingAndADisabledSourceWarns) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    source->clip = AudioClip::Create("click", 1.0f);
    source->gameObject()->SetActive(false);
    // Must exist before Play() to catch the warning.
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "disabled audio source"), 1);
}

TEST_F(AudioFixture, DeactivatingOrDestroyingAPlayingSourceStopsIt) {
    auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
    source->clip = other->clip = AudioClip::Create("loop", 1.0f);
    source->loop = other->loop = true;
    source->Play();
    other->Play();
    EXPECT_EQ(mixer.voiceCount(), 2);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    Object::Destroy(other->gameObject());
    // Destruction takes effect during the step, whereas deactivating stopped the first source at
    // once.
    engine.Step(0.1f);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioClipTest, AWavFileGivesItsLengthAndOtherBytesAreRefused) {
    // 16-bit mono at 8000 Hz: 16000 bytes a second; 4000 bytes of data after an unknown chunk.
    std::vector<unsigned char> wav;
    auto text = [&](const char* t) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<unsigned char>(t[i]));
    };
    // Writes the low byte first, as WAV requires: 8000 (0x1F40) becomes 40 1F 00 00. Two 16-bit
    // fields can thus share one call, the first in the low half.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    text("RIFF");
    u32(0);
    text("WAVE");
    text("fmt ");
    u32(16);
    u32(0x00010001);  // PCM, one channel
    u32(8000);
    u32(16000);
    u32(0x00100002);  // block align 2, 16 bits
    text("LIST");
    // An odd size: chunks are padded to even length, so a reader that skips only three bytes
    // misses "data".
    u32(3);
    wav.resize(wav.size() + 4);  // three bytes and the pad byte
    text("data");
    u32(4000);
    wav.resize(wav.size() + 4000);
    auto clip = AudioClip::FromWav(wav, "ding");
    EXPECT_EQ(clip->name, "ding");
    // 4000 bytes / 16000 bytes a second.
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);

    EXPECT_THROW(AudioClip::FromWav({'R', 'I', 'F', 'F'}, "bad"), std::runtime_error);
    // Keeps the 12-byte RIFF header and the 24-byte fmt chunk, cutting just before "LIST".
    wav.resize(36);  // no data chunk
    EXPECT_THROW(AudioClip::FromWav(wav, "cut"), std::runtime_error);
}
