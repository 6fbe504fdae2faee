// Sound through SDL_mixer on the dummy sound driver: which channels the voices keep.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// The game's own sound: longer than the frames below.
const std::string kSound = std::string(KNOTWISE_SOURCE_DIR) + "/assets/sounds/Alarm Clock.wav";

}  // namespace

TEST(SdlAudioTest, VoicesStartPauseRestartAndStopOnTheirOwnChannels) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    SdlAudio audio;
    ASSERT_TRUE(audio.open()) << SDL_GetError();
    std::ifstream in(kSound, std::ios::binary);
    auto clip = AudioClip::FromWav({std::istreambuf_iterator<char>(in), {}}, "alarm");
    ASSERT_GT(clip->length(), 1.0f);
    clip->sourcePath = kSound;
    auto* a = GameObject::Create("a")->AddComponent<AudioSource>();
    auto* b = GameObject::Create("b")->AddComponent<AudioSource>();
    a->clip = b->clip = clip;
    auto* silent = GameObject::Create("c")->AddComponent<AudioSource>();
    silent->clip = AudioClip::Create("made in code", 1);  // no file: nothing to hear
    AudioMixer& mixer = engine.Get<AudioMixer>();
    auto frame = [&] {
        engine.Step(0.1f);
        audio.Play(mixer);
    };

    a->Play();
    b->Play();
    silent->Play();
    frame();
    EXPECT_EQ(Mix_Playing(-1), 2);
    a->Pause();
    frame();
    EXPECT_EQ(Mix_Paused(-1), 1);
    a->UnPause();
    frame();
    EXPECT_EQ(Mix_Paused(-1), 0);
    b->Play();  // again from the start: one channel still
    frame();
    EXPECT_EQ(Mix_Playing(-1), 2);
    a->Stop();
    frame();
    EXPECT_EQ(Mix_Playing(-1), 1);
    Object::Destroy(b->gameObject());
    frame();
    EXPECT_EQ(Mix_Playing(-1), 0);
}
