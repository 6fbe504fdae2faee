#pragma once
// Image files in and out: decoding of PNG (and the other formats the decoder knows) and PNG
// encoding for screenshots. The one place that holds the image library's implementation; other
// modules decode and encode through here.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// 8 bits a channel, RGBA, rows from the bottom (row 0 is the lowest), as textures keep them.
struct Rgba8Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class ImageCodec {
public:
    // Throws std::runtime_error naming `what` (a path or asset key) and the decoder's reason.
    static Rgba8Image Decode(std::span<const uint8_t> bytes, const std::string& what);
    static Rgba8Image DecodeFile(const std::string& path);

    // `rgba` holds width × height × 4 bytes; rows from the bottom unless `topRowFirst`.
    static std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint8_t> rgba,
                                          bool topRowFirst = false);
    // Throws std::runtime_error when the file cannot be written.
    static void WritePng(const std::string& path, int width, int height,
                         std::span<const uint8_t> rgba, bool topRowFirst = false);
};

}  // namespace engine
