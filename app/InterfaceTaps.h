#pragma once
// With --screenshot: the scripted finger taps named interface objects in turn, each once it is
// active and a second after the tap before it, so that a popup it opened has faded in.

#include <string>
#include <vector>

class InterfaceTaps {
public:
    explicit InterfaceTaps(std::vector<std::string> names) : names_(std::move(names)) {}

    // Called before every frame; taps at most one object.
    void BeforeFrame();

private:
    static constexpr int kFramesBetween = 60;

    std::vector<std::string> names_;
    size_t next_ = 0;
    int waited_ = 0;
};
