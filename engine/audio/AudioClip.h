#pragma once
// A sound asset: its name and its length in seconds. The samples stay with the backend.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip final : public Object {
public:
    AudioClip(std::string clipName, float lengthSeconds);
    static std::shared_ptr<AudioClip> Create(const std::string& name, float length);
    // A clip from the bytes of a WAV file: its length from the format and data chunks. Throws
    // std::runtime_error for bytes that are not a WAV file.
    static std::shared_ptr<AudioClip> FromWav(const std::vector<unsigned char>& bytes,
                                              const std::string& name);

    float length() const { return length_; }
    // The file the desktop backend plays; empty for clips made in code.
    std::string sourcePath;

protected:
    void RunDestroy() override { MarkDestroyed(); }

private:
    float length_;
};

}  // namespace engine
