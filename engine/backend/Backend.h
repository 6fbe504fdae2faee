#pragma once
// What the engine needs of the platform it runs on: the input of the frame, the frame shown, the
// sound heard. The headless backend (tests, CI, the headless runner) does none of it; the desktop
// backend opens a window, turns the mouse into a finger and plays the mixer's voices.

namespace engine {

class AudioMixer;
class Engine;

class Backend {
public:
    virtual ~Backend() = default;

    // At the start of the input stage, before the touch input reads its events: hands the
    // platform's pointer events to the touch input.
    virtual void PollInput(Engine& engine) = 0;
    // At the render stage: shows the cameras' draw lists and the canvases.
    virtual void PresentFrame(Engine& engine) = 0;
    // Right after presenting: makes the mixer's voices heard as they stand.
    virtual void PlayAudio(const AudioMixer& mixer) = 0;

    // The window was closed, or the game asked to quit.
    virtual bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

private:
    bool quit_ = false;
};

}  // namespace engine
