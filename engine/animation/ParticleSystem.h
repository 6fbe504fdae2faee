#pragma once
// A particle effect, headless: whether it plays and for how long, and a count of the calls it
// got. A system that does not loop stops by itself `duration` seconds (scaled time) after Play.
// The calls that take children reach the particle systems of the active objects below.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    // A copy takes the settings; it is not playing.
    ParticleSystem(const ParticleSystem& other);

    float duration = 5;
    bool loop = true;

    // Starts from the beginning unless already playing. Ignored (and not counted) while
    // inactive or disabled.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // Removes the particles shown; playing goes on.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing_; }
    // Seconds since Play.
    float time() const { return time_; }

    int playCount() const { return plays_; }
    int stopCount() const { return stops_; }
    int clearCount() const { return clears_; }

    // One step of scaled frame time; the animation stage calls it.
    void Advance(float deltaTime);

    void OnDisable() override;

    KW_REFLECT(ParticleSystem, Behaviour, duration, loop, Play, Stop, Clear)

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void Begin();  // into the animation stage's list
    void Halt();

    bool playing_ = false;
    float time_ = 0;
    int plays_ = 0;
    int stops_ = 0;
    int clears_ = 0;
    int slot_ = -1;
};

}  // namespace engine
