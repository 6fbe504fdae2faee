/*
 * Checks how AdvancedAudioService shares out its players and how pausing, muting, stopping and the
 * current language act on them. The fixture registers a localization service, fills the sound
 * table and the player pools, and only then calls Initialize. Tests act through the service and
 * read both the AudioPlayer and its AudioSource, since a held player still counts as playing while
 * its source is paused. Effects wait for an idle player, whereas music and voices take over the
 * first one of their pool. Effects and voices are paused and muted as a pair, and music on its
 * own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/services/AdvancedAudioService.h"
#include "game/services/AudioManagerAutoInit.h"
#include "game/services/LocalizationManagerAdapter.h"

namespace {

using engine::AudioClip;
using engine::SystemLanguage;

// A service with two sound-effect players, one music and one voice player, and a table of
// sounds: "ClickButton" (1 s) and "Alarm Clock" (2 s) as effects, "Theme" and "Calm" as music, and
// the voice "voice_Level_001" recorded in English and Vietnamese under clip names of its own.
class AudioServiceTest : public ServicesTest {
protected:
    AudioServiceTest() {
        // The clip of a voice follows the language of this service, so it has to be in place
        // before a voice is played.
        ServiceLocator::Registry<ILocalizationService>(
            std::make_shared<LocalizationManagerAdapter>());
        auto container = std::make_shared<AudioContainer>();
        AddAudio(*container, "ClickButton", AudioType::Sfx, 1.0f);
        AddAudio(*container, "Alarm Clock", AudioType::Sfx, 2.0f);
        AddAudio(*container, "Theme", AudioType::Music, 30.0f);
        AddAudio(*container, "Calm", AudioType::Music, 30.0f);
        AudioDataLocalizable voice;
        voice.id = "voice_Level_001";
        voice.audioType = AudioType::Voices;
        voice.audioClips = {{SystemLanguage::English, AudioClip::Create("level1_en", 3.0f)},
                            {SystemLanguage::Vietnamese, AudioClip::Create("level1_vi", 3.0f)}};
        // Tests rely on this order: the voice must stay the first localizable, and its Vietnamese
        // clip the last in the list, because one test removes it with pop_back.
        container->audioDataLocalizables.push_back(voice);
        AudioDataLocalizable silent;  // no English clip: nothing to fall back on
        silent.id = "voice_Level_002";
        silent.audioClips = {{SystemLanguage::Japanese, AudioClip::Create("level2_ja", 3.0f)}};
        container->audioDataLocalizables.push_back(silent);

        auto* root = engine::GameObject::Create("audio");
        service = root->AddComponent<AdvancedAudioService>();
        service->audioContainer = container;
        service->sfxVolume = 0.8f;
        service->musicVolume = 0.5f;
        service->voiceVolume = 0.9f;
        // The pool sizes matter to the tests: two effects fill the effect pool, and a second music
        // or voice must reuse the single player.
        for (int i = 0; i < 2; ++i) service->sfxPlayers.emplace_back(MakePlayer(root, "sfx"));
        service->musicPlayers.emplace_back(MakePlayer(root, "music"));
        service->voicePlayers.emplace_back(MakePlayer(root, "voice"));
        // Runs after the table, the volumes and the pools are set, since the volumes given above
        // are the ones an unmute goes back to.
        service->Initialize();
    }

    static AudioPlayer* MakePlayer(engine::GameObject* root, const std::string& name) {
        // Player and source sit on one child object, and the link between them is made by hand;
        // the tests reach the source through it.
        auto* go = engine::GameObject::Create(name, root->transform());
        auto* player = go->AddComponent<AudioPlayer>();
        player->audioSource = go->AddComponent<engine::AudioSource>();
        return player;
    }
    AudioPlayer& Sfx(int i) { return *service->sfxPlayers[i]; }
    AudioPlayer& Music() { return *service->musicPlayers[0]; }
    AudioPlayer& Voice() { return *service->voicePlayers[0]; }
    // Gives empty text for a source without a clip, so a failed expectation shows a name mismatch
    // instead of following a null clip.
    static std::string ClipOf(AudioPlayer& p) {
        return p.audioSource->clip ? p.audioSource->clip->name : std::string();
    }

    AdvancedAudioService* service = nullptr;
};

TEST_F(AudioServiceTest, SoundEffectsTakeTheFirstIdlePlayerAndAreDroppedWhenAllAreBusy) {
    service->Play("ClickButton", AudioType::Sfx, false);
    service->Play("Alarm Clock", AudioType::Sfx, false);
    service->Play("ClickButton", AudioType::Sfx, false);  // both busy: dropped
    EXPECT_EQ("ClickButton", ClipOf(Sfx(0)));
    EXPECT_EQ("Alarm Clock", ClipOf(Sfx(1)));
    // A sound dropped because the pool is busy leaves no warning, unlike an unknown id or an entry
    // without a usable clip.
    EXPECT_EQ(0, log.Count(engine::LogLevel::Warning));

    Step(4);  // 1 s: the click has run out and freed the first player
    EXPECT_FALSE(Sfx(0).IsPlaying());
    EXPECT_TRUE(Sfx(1).IsPlaying());
    service->Play("ClickButton", AudioType::Sfx, false);
    EXPECT_EQ("ClickButton", ClipOf(Sfx(0)));
    EXPECT_FLOAT_EQ(0.8f, Sfx(0).audioSource->volume);
}

TEST_F(AudioServiceTest, MusicReplacesWhatTheFirstMusicPlayerPlays) {
    service->Play("Theme", AudioType::Music, true);
    // Music does not look for an idle player: the looping "Theme" would never free the only one,
    // so the new piece takes it over.
    service->Play("Calm", AudioType::Music, true);
    EXPECT_EQ("Calm", ClipOf(Music()));
    EXPECT_TRUE(service->IsPlaying("Calm", AudioType::Music));
    EXPECT_FALSE(service->IsPlaying("Theme", AudioType::Music));
    EXPECT_TRUE(Music().audioSource->loop);
}

TEST_F(AudioServiceTest, AnIdOfAnotherTypeWarnsAndPlaysNothing) {
    service->Play("Theme", AudioType::Sfx, false);
    EXPECT_EQ(1, log.Count(engine::LogLevel::Warning, "Can not find audio clip: Theme"));
    EXPECT_FALSE(Sfx(0).IsPlaying());
    // An empty id is passed over in silence, so the count stays at the one warning from "Theme".
    service->Play("", AudioType::Sfx, false);
    EXPECT_EQ(1, log.Count(engine::LogLevel::Warning));
}

TEST_F(AudioServiceTest, MutingVoicesSilencesEffectsTooAndUnmuteRestoresTheStartVolumes) {
    service->Play("ClickButton", AudioType::Sfx, true);
    service->Play("voice_Level_001", AudioType::Voices, false);
    // Muting either type of the pair silences both, and the Unmute below names the other type to
    // show that it works in both directions.
    service->Mute(AudioType::Voices);
    EXPECT_TRUE(service->IsMuted(AudioType::Sfx));
    EXPECT_TRUE(service->IsMuted(AudioType::Voices));
    EXPECT_FALSE(service->IsMuted(AudioType::Music));
    EXPECT_FLOAT_EQ(0, Sfx(0).audioSource->volume);
    EXPECT_FLOAT_EQ(0, Voice().audioSource->volume);

    service->Unmute(AudioType::Sfx);
    // The volume fields and the sources already sounding must both come back, each type to its own
    // start value: 0.8 for effects, 0.9 for voices.
    EXPECT_FLOAT_EQ(0.8f, service->sfxVolume);
    EXPECT_FLOAT_EQ(0.9f, service->voiceVolume);
    EXPECT_FLOAT_EQ(0.8f, Sfx(0).audioSource->volume);
    EXPECT_FLOAT_EQ(0.9f, Voice().audioSource->volume);
}

TEST_F(AudioServiceTest, MusicStartedWhileMutedIsSilentUntilUnmuted) {
    service->Mute(AudioType::Music);
    // Muting comes first, so the new sound must take the muted volume, and the later Unmute must
    // reach a source that is already playing.
    service->Play("Theme", AudioType::Music, true);
    EXPECT_FLOAT_EQ(0, Music().audioSource->volume);
    EXPECT_TRUE(service->IsMuted(AudioType::Music));
    service->Unmute(AudioType::Music);
    EXPECT_FLOAT_EQ(0.5f, Music().audioSource->volume);
}

TEST_F(AudioServiceTest, ASecondInitializeWhileMutedKeepsTheVolumesToRestore) {
    service->Mute(AudioType::Sfx);
    service->Mute(AudioType::Music);
    // If this call took the current volumes as start volumes, it would store the muted 0 and the
    // Unmute calls below would restore silence. The voice was muted along with the effects, so its
    // 0.9 is at stake too.
    service->Initialize();
    service->Unmute(AudioType::Sfx);
    service->Unmute(AudioType::Music);
    EXPECT_FLOAT_EQ(0.8f, service->sfxVolume);
    EXPECT_FLOAT_EQ(0.5f, service->musicVolume);
    EXPECT_FLOAT_EQ(0.9f, service->voiceVolume);
}

TEST_F(AudioServiceTest, PausingEffectsPausesTheVoiceAndHoldsTheCountdown) {
    service->Play("Alarm Clock", AudioType::Sfx, false);  // 2 s
    service->Play("ClickButton", AudioType::Sfx, true);
    service->Play("voice_Level_001", AudioType::Voices, false);
    Step(2);  // 0.5 s
    // At this point 0.5 s of the 2 s are played, which leaves 1.5 s. The same pause reaches the
    // voice.
    service->Pause(AudioType::Sfx);
    EXPECT_TRUE(Voice().audioSource->isPaused());
    EXPECT_TRUE(Sfx(1).audioSource->isPaused());
    Step(20);  // 5 s paused: nothing runs out
    // The player reports playing although its source is held. The 5 s exceed what was left of both
    // the effect and the 3 s voice, so a countdown that went on would have freed them.
    EXPECT_TRUE(Sfx(0).IsPlaying());
    EXPECT_TRUE(Voice().IsPlaying());
    service->Play("ClickButton", AudioType::Sfx, false);  // paused players stay busy: dropped
    EXPECT_EQ("Alarm Clock", ClipOf(Sfx(0)));

    service->Resume(AudioType::Sfx);
    EXPECT_TRUE(Voice().audioSource->isPlaying());
    EXPECT_TRUE(Sfx(1).audioSource->loop);
    // A countdown in scaled time would stand still at scale 0 and the player would stay busy. The
    // remaining 1.5 s take six frames: after five, 0.25 s is left, and the sixth ends it.
    engine::Time::SetTimeScale(0);  // the countdown runs in unscaled time
    Step(5);                        // 1.75 s of play in all
    EXPECT_TRUE(Sfx(0).IsPlaying());
    Step(1);  // 2 s
    EXPECT_FALSE(Sfx(0).IsPlaying());
    EXPECT_TRUE(Sfx(1).IsPlaying());  // looping: never runs out
}

TEST_F(AudioServiceTest, StoppingThePausedFreesTheirPlayersAndLeavesTheOthers) {
    service->Play("ClickButton", AudioType::Sfx, true);
    service->Play("voice_Level_001", AudioType::Voices, false);
    service->Play("Theme", AudioType::Music, true);
    service->Pause(AudioType::Sfx);
    // Player 0 is held and still busy, so this goes to player 1. A pause by type does not hold
    // what starts after it.
    service->Play("Alarm Clock", AudioType::Sfx, false);  // started after the pause
    // Stops just what the pause holds, here the looping click and the voice, which was paused
    // along with the effects.
    service->StopPaused(AudioType::Sfx);
    EXPECT_FALSE(Sfx(0).IsPlaying());
    EXPECT_FALSE(Voice().IsPlaying());
    EXPECT_TRUE(Sfx(1).audioSource->isPlaying()) << "not held by the pause";
    EXPECT_TRUE(Music().audioSource->isPlaying());
    // The stopped players must be off the paused list as well, or this call would start them
    // again.
    service->Resume(AudioType::Sfx);
    EXPECT_FALSE(Sfx(0).audioSource->isPlaying()) << "nothing left to wake";
}

TEST_F(AudioServiceTest, MusicPauseLeavesEffectsAlone) {
    service->Play("Theme", AudioType::Music, true);
    service->Play("ClickButton", AudioType::Sfx, true);
    service->Pause(AudioType::Music);
    EXPECT_TRUE(Music().audioSource->isPaused());
    EXPECT_TRUE(Sfx(0).audioSource->isPlaying());
    service->Resume(AudioType::Music);
    EXPECT_TRUE(Music().audioSource->isPlaying());
}

TEST_F(AudioServiceTest, AVoiceIsStoppedByItsIdThoughItsClipIsNamedOtherwise) {
    service->Play("voice_Level_001", AudioType::Voices, false);
    EXPECT_EQ("level1_en", ClipOf(Voice()));
    EXPECT_TRUE(service->IsPlaying("voice_Level_001", AudioType::Voices));
    // A voice is found by its table id and by the name of its clip, but only among the players of
    // the type asked for, as the next check shows.
    EXPECT_TRUE(service->IsPlaying("level1_en", AudioType::Voices));
    EXPECT_FALSE(service->IsPlaying("voice_Level_001", AudioType::Sfx));
    service->Stop("voice_Level_002");
    EXPECT_TRUE(Voice().IsPlaying());
    service->Stop("voice_Level_001");
    EXPECT_FALSE(Voice().IsPlaying());
    // Both are checked because the player keeps its own state; the source must fall silent along
    // with it.
    EXPECT_FALSE(Voice().audioSource->isPlaying());
}

TEST_F(AudioServiceTest, LocalizedVoicesPlayVietnameseOrElseEnglish) {
    struct Case {
        SystemLanguage language;
        const char* clip;
    };
    // No time passes between the rounds, so each Play replaces a voice that is still running on
    // the single voice player. Japanese has no clip in this entry and falls back to English.
    for (Case c : {Case{SystemLanguage::Vietnamese, "level1_vi"},
                   Case{SystemLanguage::Japanese, "level1_en"},
                   Case{SystemLanguage::English, "level1_en"}}) {
        ServiceLocator::Get<ILocalizationService>()->ChangeLanguage(c.language);
        service->Play("voice_Level_001", AudioType::Voices, false);
        EXPECT_EQ(c.clip, ClipOf(Voice()));
    }
    // The entry is edited in place after Initialize, and the next Play must already see the change
    // without a second call.
    auto& entry = service->audioContainer->audioDataLocalizables[0];
    entry.audioClips.pop_back();  // no Vietnamese clip left
    ServiceLocator::Get<ILocalizationService>()->ChangeLanguage(SystemLanguage::Vietnamese);
    service->Play("voice_Level_001", AudioType::Voices, false);
    EXPECT_EQ("level1_en", ClipOf(Voice()));
}

TEST_F(AudioServiceTest, AnEntryWithoutAClipIsDroppedAndHoldsNoPlayer) {
    service->Play("voice_Level_001", AudioType::Voices, true);
    // The entry has just a Japanese clip, so neither the current English nor the fallback finds
    // one. The clip must be looked up before the player is touched, or the looping first voice
    // would be cut off for nothing.
    service->Play("voice_Level_002", AudioType::Voices, true);
    EXPECT_EQ(1, log.Count(engine::LogLevel::Warning, "voice_Level_002"));
    EXPECT_EQ("level1_en", ClipOf(Voice()));  // what played goes on
}

TEST_F(AudioServiceTest, AnEmptySinglePoolDropsTheSoundWithAWarning) {
    // Music normally takes the first player without looking for an idle one; with an empty pool
    // there is none to take, and both Play and IsPlaying have to cope.
    service->musicPlayers.clear();
    service->Play("Theme", AudioType::Music, true);
    EXPECT_EQ(1, log.Count(engine::LogLevel::Warning, "Theme"));
    EXPECT_FALSE(service->IsPlaying("Theme", AudioType::Music));
}

TEST_F(AudioServiceTest, ATypeOutsideTheThreeIsAnOutOfRangeError) {
    const auto bad = static_cast<AudioType>(7);
    EXPECT_THROW(service->Play("ClickButton", bad, false), std::out_of_range);
    EXPECT_THROW(service->Pause(bad), std::out_of_range);
    EXPECT_THROW(service->Resume(bad), std::out_of_range);
    EXPECT_THROW(service->Mute(bad), std::out_of_range);
    EXPECT_THROW(service->Unmute(bad), std::out_of_range);
    EXPECT_THROW(service->IsPlaying("ClickButton", bad), std::out_of_range);
    EXPECT_THROW(service->IsMuted(bad), std::out_of_range);
    // The failed Mute must throw before it changes anything, so the effect volume is still the
    // start value.
    EXPECT_FLOAT_EQ(0.8f, service->sfxVolume);
}

TEST_F(AudioServiceTest, TheContainerListsSinglesThenLocalizables) {
    // The order is that of insertion within each group, and entries of all types are listed
    // together.
    EXPECT_EQ((std::vector<std::string>{"ClickButton", "Alarm Clock", "Theme", "Calm",
                                        "voice_Level_001", "voice_Level_002"}),
              service->audioContainer->GetAllIds());
    EXPECT_EQ("ClickButton", service->audioContainer->Audios()[0]->GetAudioClipName());
}

TEST_F(AudioServiceTest, AutoInitFindsInitialisesAndRegistersTheService) {
    auto* go = engine::GameObject::Create("auto");
    // The component sits on an object of its own and must find the service elsewhere in the scene.
    // The fixture does not register the service, so the registration has to come from here, and
    // the click on the fixture's first player shows that it is the same instance.
    go->AddComponent<AudioManagerAutoInit>();
    ASSERT_TRUE(ServiceLocator::Has<IAudioService>());
    ServiceLocator::Get<IAudioService>()->Play("ClickButton", AudioType::Sfx, false);
    EXPECT_TRUE(Sfx(0).IsPlaying());
}

}  // namespace
