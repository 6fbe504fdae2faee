/*
 * Checks how an AudioManager, driven through its adapter, hands sounds to its sources and how
 * pause, mute and stop act on them. The fixture fills the manager's fields first and builds the
 * adapter last; each test then acts through the adapter and reads the outcome from the engine
 * sources, the manager's own fields or the captured log. Time moves only through Step, in frames
 * of 0.25 s, so a clip of 1 s lasts four frames. Effects and the voice are paused and muted
 * together, while music is held apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "game/services/AudioManager.h"
#include "game/services/AudioManagerAdapter.h"

namespace {

// A manager with two effect sources, two music sources and the voice source, seen through its
// adapter: "Click" (1 s) as an effect, "Theme" and "Calm" as music, "Hello" as a voice.
class AudioManagerTest : public ServicesTest {
protected:
    AudioManagerTest() {
        auto container = std::make_shared<AudioContainer>();
        AddAudio(*container, "Click", AudioType::Sfx, 1.0f);
        AddAudio(*container, "Theme", AudioType::Music, 30.0f);
        AddAudio(*container, "Calm", AudioType::Music, 30.0f);
        AddAudio(*container, "Hello", AudioType::Voices, 3.0f);
        auto* root = engine::GameObject::Create("audio");
        manager = root->AddComponent<AudioManager>();
        manager->audioContainer = container;
        manager->sfxVolume = 0.8f;
        manager->musicVolume = 0.5f;
        for (int i = 0; i < 2; ++i) {
            manager->sfxSources.emplace_back(MakeSource(root, "sfx"));
            manager->musicSources.emplace_back(MakeSource(root, "music"));
        }
        manager->voiceSource = MakeSource(root, "voice");
        // Comes last because no other call here initialises the manager: the clip tables and start
        // volumes are expected to be filled from the fields above once the adapter exists.
        adapter = std::make_unique<AudioManagerAdapter>(manager);
    }

    static engine::AudioSource* MakeSource(engine::GameObject* root, const std::string& name) {
        return engine::GameObject::Create(name, root->transform())
            ->AddComponent<engine::AudioSource>();
    }
    engine::AudioSource& Sfx(int i) { return *manager->sfxSources[i]; }
    engine::AudioSource& Music(int i) { return *manager->musicSources[i]; }
    engine::AudioSource& Voice() { return *manager->voiceSource; }

    AudioManager* manager = nullptr;
    std::unique_ptr<AudioManagerAdapter> adapter;
};

}  // namespace

TEST_F(AudioManagerTest, TheAdapterInitialisesTheManagerWithItsTable) {
    EXPECT_EQ(manager->sfxClips.count("Click"), 1u);
    EXPECT_EQ(manager->musicClips.size(), 2u);
    EXPECT_EQ(manager->voiceClips.count("Hello"), 1u);
    // The volumes set in the constructor are kept apart as start volumes, so a mute can be undone
    // later.
    EXPECT_FLOAT_EQ(manager->initSfxVolume, 0.8f);
    EXPECT_FLOAT_EQ(manager->initMusicVolume, 0.5f);
}

TEST_F(AudioManagerTest, ASoundPlayedWhileAllSoundIsPausedSoundsOnlyAfterIt) {
    adapter->Play("Theme", AudioType::Music, true);
    // Without a type the pause covers all sound, and it also catches what is started afterwards:
    // "Click" gets its source and clip but is held at once.
    adapter->Pause();
    EXPECT_FALSE(Music(0).isPlaying());
    adapter->Play("Click", AudioType::Sfx);
    EXPECT_EQ(Sfx(0).clip->name, "Click");
    EXPECT_TRUE(Sfx(0).isPaused()) << "started held";
    EXPECT_FALSE(adapter->IsPlaying("Click", AudioType::Sfx));
    // Eight frames are 2 s, twice the length of "Click"; if held time counted, the clip would be
    // over by now.
    Step(8);
    EXPECT_TRUE(Sfx(0).isPaused()) << "a held clip does not run out";

    adapter->Resume();
    EXPECT_TRUE(Sfx(0).isPlaying());
    EXPECT_TRUE(Music(0).isPlaying());
    // Waking the sources is not enough: the list and the flag must be reset too, so that nothing
    // of this pause is left for later calls.
    EXPECT_TRUE(manager->pausedAudioSource.empty());
    EXPECT_FALSE(manager->isPaused);
}

TEST_F(AudioManagerTest, TwoMusicsPlayOnTwoSourcesAndAThirdFindsNoneFree) {
    adapter->Play("Theme", AudioType::Music, true);
    adapter->Play("Calm", AudioType::Music, true);
    EXPECT_EQ(Music(0).clip->name, "Theme");
    EXPECT_EQ(Music(1).clip->name, "Calm");
    EXPECT_TRUE(adapter->IsPlaying("Theme", AudioType::Music));
    EXPECT_TRUE(adapter->IsPlaying("Calm", AudioType::Music));
    EXPECT_FLOAT_EQ(Music(1).volume, 0.5f);
    EXPECT_TRUE(Music(1).loop);
    // Both music sources are taken, and music here does not push out what is playing, so this call
    // changes neither source.
    adapter->Play("Theme", AudioType::Music);
    EXPECT_EQ(Music(0).clip->name, "Theme") << "every source taken: nothing plays";
    EXPECT_EQ(Music(1).clip->name, "Calm");

    // Stop takes no type. The source also lets go of its clip, while the other music plays on.
    adapter->Stop("Theme");
    EXPECT_FALSE(Music(0).isPlaying());
    EXPECT_EQ(Music(0).clip, nullptr);
    EXPECT_TRUE(Music(1).isPlaying());
}

TEST_F(AudioManagerTest, IsPlayingOfAVoiceLooksInTheEffects) {
    adapter->Play("Hello", AudioType::Voices);
    EXPECT_TRUE(Voice().isPlaying());
    // Asking with the voice type searches the effects, so the sounding "Hello" is not found, yet
    // "Click" below counts as playing under that same type.
    EXPECT_FALSE(adapter->IsPlaying("Hello", AudioType::Voices)) << "not an effect id";
    adapter->Play("Click", AudioType::Sfx);
    EXPECT_TRUE(adapter->IsPlaying("Click", AudioType::Voices));
    EXPECT_FALSE(adapter->IsPlaying("", AudioType::Sfx));
}

TEST_F(AudioManagerTest, IsPlayingMusicOfAnUnknownIdFailsWithKeyNotFound) {
    EXPECT_FALSE(adapter->IsPlaying("Calm", AudioType::Music));
    // "Click" is known, but only as an effect. A known music id that is silent gives false, as
    // "Calm" does above; an id missing from the music table throws, also through the adapter.
    EXPECT_THROW(manager->IsPlayingMusic("Click"), std::out_of_range);
    EXPECT_THROW(adapter->IsPlaying("Nope", AudioType::Music), std::out_of_range);
}

TEST_F(AudioManagerTest, UnknownIdsWarnByTypeAndEmptyIdsDoNothing) {
    // All three ids exist, but under another type, and each gives one warning. The empty id adds
    // none, hence the total of three.
    adapter->Play("Theme", AudioType::Sfx);
    adapter->Play("Click", AudioType::Voices);
    adapter->Play("Hello", AudioType::Music);
    adapter->Play("", AudioType::Sfx);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sfx with id Theme not found"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Voice with id Click not found"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Hello"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_FALSE(Sfx(0).isPlaying());
}

TEST_F(AudioManagerTest, PausingTheEffectsHoldsThemAndTheVoiceButNotTheMusic) {
    adapter->Play("Click", AudioType::Sfx, true);
    adapter->Play("Hello", AudioType::Voices);
    adapter->Play("Theme", AudioType::Music);
    // Effects and the voice share one pause, so naming either type holds both, and the Resume by
    // effects below undoes this one.
    adapter->Pause(AudioType::Voices);
    EXPECT_TRUE(Sfx(0).isPaused());
    EXPECT_TRUE(Voice().isPaused());
    EXPECT_TRUE(Music(0).isPlaying());
    adapter->Play("Click", AudioType::Sfx);
    EXPECT_TRUE(Sfx(1).isPlaying()) << "a held source is not free";
    adapter->Resume(AudioType::Sfx);
    EXPECT_TRUE(Sfx(0).isPlaying());
    EXPECT_TRUE(Voice().isPlaying());
    EXPECT_TRUE(manager->pausedSfxAudioSources.empty());
}

TEST_F(AudioManagerTest, MutingEffectsSilencesTheVoiceAndUnmuteRestoresTheStartVolumes) {
    adapter->Play("Click", AudioType::Sfx, true);
    adapter->Play("Hello", AudioType::Voices);
    adapter->Mute(AudioType::Sfx);
    EXPECT_TRUE(adapter->IsMuted(AudioType::Voices));
    EXPECT_FALSE(adapter->IsMuted(AudioType::Music));
    EXPECT_FLOAT_EQ(Sfx(0).volume, 0);
    EXPECT_FLOAT_EQ(Voice().volume, 0);
    // Muted by one type and unmuted by the other. The effect returns to the 0.8 of the fixture,
    // the voice to full volume, for which the fixture sets nothing.
    adapter->Unmute(AudioType::Voices);
    EXPECT_FLOAT_EQ(Sfx(0).volume, 0.8f);
    EXPECT_FLOAT_EQ(Voice().volume, 1);
}
