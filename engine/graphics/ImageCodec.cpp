/*
 * Converts between image file bytes and RGBA pixels held bottom row first, using stb_image for
 * reading and stb_image_write for PNG output. The file versions are thin wrappers: DecodeFile
 * reads the bytes and hands them to Decode, and WritePng writes out what EncodePng returns.
 * FlipRows sits on both paths, because the library's row order is the reverse of the one textures
 * use.
 */
#include "engine/graphics/ImageCodec.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/core/WholeFile.h"

// The image library's implementation lives in this file only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Decoders and encoders work top row first; textures keep the bottom row first.
void FlipRows(uint8_t* data, int width, int height) {
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(stride);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 swap, then 1 and 3, and the
    // middle row stays put; going past the half would swap everything back.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = data + stride * y;
        uint8_t* b = data + stride * (height - 1 - y);
        std::memcpy(tmp.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, tmp.data(), stride);
    }
}

// The encoder may deliver its output in several pieces, so each call appends to the vector passed
// as the context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

Rgba8Image ImageCodec::Decode(std::span<const uint8_t> bytes, const std::string& what) {
    if (bytes.empty()) throw std::runtime_error("Cannot decode image '" + what + "': no data");
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds; `channels` receives the file's own
    // count and must not be used to size the buffer.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        throw std::runtime_error("Cannot decode image '" + what + "': " + stbi_failure_reason());
    Rgba8Image img;
    img.width = w;
    img.height = h;
    // Copied out before the library's buffer is freed. The cast makes the whole product size_t, so
    // it is not computed in int.
    img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    FlipRows(img.rgba.data(), w, h);
    return img;
}

Rgba8Image ImageCodec::DecodeFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) throw std::runtime_error("Cannot open image '" + path + "'");
    return Decode(bytes, path);
}

std::vector<uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const uint8_t> rgba,
                                           bool topRowFirst) {
    // The sign tests come first because a negative size cast to size_t would become huge. A 2 × 3
    // image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("EncodePng: the pixel data does not match the size");
    // A copy, since flipping works in place and the caller's pixels are read-only.
    std::vector<uint8_t> rows(rgba.begin(), rgba.end());
    if (!topRowFirst) FlipRows(rows.data(), width, height);
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(&AppendBytes, &out, width, height, 4, rows.data(), width * 4))
        throw std::runtime_error("EncodePng failed");
    return out;
}

void ImageCodec::WritePng(const std::string& path, int width, int height,
                          std::span<const uint8_t> rgba, bool topRowFirst) {
    // Encoded before the file is opened, so bad pixel data throws without truncating an existing
    // file.
    std::vector<uint8_t> png = EncodePng(width, height, rgba, topRowFirst);
    std::ofstream out(path, std::ios::binary);
    if (out)
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    if (!out) throw std::runtime_error("Cannot write image '" + path + "'");
}

}  // namespace engine
