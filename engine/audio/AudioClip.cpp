/*
 * Makes clips that carry a name and a length but no samples. FromWav walks the chunks of a WAV
 * image, gathers the byte rate and the data size, and divides them to get the length it passes to
 * Create.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string clipName, float lengthSeconds) : length_(lengthSeconds) {
    // The negated test also refuses NaN.
    if (!(lengthSeconds >= 0))
        throw std::invalid_argument("An audio clip cannot have a negative length");
    name = std::move(clipName);
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float length) {
    return std::make_shared<AudioClip>(name, length);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<unsigned char>& bytes,
                                              const std::string& name) {
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 |
               static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    auto tag = [&](size_t at, const char* t) { return std::equal(t, t + 4, bytes.begin() + at); };
    // The size test must come first, since tag and u32 read without bounds checks.
    if (bytes.size() < 12 || !tag(0, "RIFF") || !tag(8, "WAVE"))
        throw std::runtime_error("not a WAV file");
    uint32_t byteRate = 0;
    uint64_t dataBytes = 0;
    bool haveData = false;
    // Chunks: a four-letter tag, a size, the data padded to an even length.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = u32(at + 4);
        // The byte rate takes the four bytes from at + 16, hence the need for at + 20 bytes in the
        // file.
        if (tag(at, "fmt ") && size >= 12 && at + 20 <= bytes.size()) byteRate = u32(at + 16);
        if (tag(at, "data")) {
            // A file cut short still plays what it holds.
            dataBytes = std::min<uint64_t>(size, bytes.size() - (at + 8));
            haveData = true;
        }
        // Odd sizes skip one pad byte: a size of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    if (!haveData || byteRate == 0) throw std::runtime_error("a WAV file without format or data");
    // For example, 176400 data bytes at 88200 bytes per second give 2 seconds.
    return Create(name, static_cast<float>(static_cast<double>(dataBytes) / byteRate));
}

}  // namespace engine
