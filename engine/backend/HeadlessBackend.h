#pragma once
// The backend of tests and the headless runner: fingers come from the scripted finger driver,
// nothing is drawn or heard. It counts what it was asked to do.

#include "engine/backend/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    void PollInput(Engine& engine) override;
    void PresentFrame(Engine& engine) override;
    void PlayAudio(const AudioMixer& mixer) override;

    int polls() const { return polls_; }
    int framesPresented() const { return frames_; }
    // Voices sounding at the last frame.
    int lastVoiceCount() const { return voices_; }

private:
    int polls_ = 0;
    int frames_ = 0;
    int voices_ = 0;
};

}  // namespace engine
