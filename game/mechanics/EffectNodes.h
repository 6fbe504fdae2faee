#pragma once
// Level nodes that play or stop a sound by id, start particle systems and give a haptic pulse.
// Each completes in the frame it runs, never waiting for the effect; the audio service is fetched
// at each use, so a level never holds one that was replaced.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "game/mechanics/Node.h"
#include "game/services/AudioContainer.h"
#include "game/services/AudioType.h"

namespace Flow::Effect {

// Stops the id when a node that may have played it is destroyed; with no audio service by then
// nothing is stopped and nothing is thrown.
void StopAudioOfDestroyedNode(const std::string& audioName);

// A type other than the three plays nothing. Destroying the node stops its id, run or not, so a
// looping sound it started ends with the level; with no audio service by then nothing is
// stopped and the destruction goes on.
class PlayAudio : public Node {
public:
    std::string audioName;
    AudioType audioType = AudioType::Sfx;
    bool loop = false;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    static std::vector<std::string> GetAllIds() { return {}; }
    void Rename() {}

    void OnDestroy() override;

    KW_REFLECT(Flow::Effect::PlayAudio, Node, audioName, audioType, loop, audioContainer)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Stops the id on the players of every type; `audioType` is not part of the stop.
class StopAudio : public Node {
public:
    std::string audioName;
    AudioType audioType = AudioType::Sfx;
    std::shared_ptr<AudioContainer> audioContainer;  // offers the sound ids in the editor only

    static std::vector<std::string> GetAllIds() { return {}; }
    void Rename() {}

    KW_REFLECT(Flow::Effect::StopAudio, Node, audioName, audioType, audioContainer)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Each system of the list with its children, in list order; an empty entry fails the run after
// the ones before it have started.
class PlayParticles : public Node {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    KW_REFLECT(Flow::Effect::PlayParticles, Node, particles)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// One pulse per run; a strength outside the three fails the run with no pulse.
class Vibrate : public Node {
public:
    enum class Volume { Light = 0, Medium = 1, Heavy = 2 };

    Volume volume = Volume::Light;

    KW_REFLECT(Flow::Effect::Vibrate, Node, volume)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;

private:
    void PerformVibration();
};
ENGINE_ENUM_NAMES(Vibrate::Volume, Light, Medium, Heavy)

}  // namespace Flow::Effect
