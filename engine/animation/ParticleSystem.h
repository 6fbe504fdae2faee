#pragma once
// A particle effect, headless: whether it plays and for how long, and a count of the calls it
// got. A system that does not loop stops by itself `duration` seconds (scaled time) after Play.
// The calls that take children reach the particle systems of the active objects below.

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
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

    // A copy takes the settings; it is not playing and has counted nothing.
    Fresh<bool> playing_;
    Fresh<float> time_;
    Fresh<int> plays_;
    Fresh<int> stops_;
    Fresh<int> clears_;
    Fresh<int, -1> slot_;
};

}  // namespace engine
