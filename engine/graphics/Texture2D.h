#pragma once
// A texture kept on the CPU side as RGBA floats, rows from the bottom (index = y × width + x).
// Writes change the CPU copy; Apply hands it to the renderer (the backend re-uploads a texture
// whose upload count moved).

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// Thrown when code reads or writes the texels of a texture that is not readable.
class TextureNotReadableException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Texture2D {
public:
    // A texture of the size, every texel clear (0, 0, 0, 0). Width and height must be positive.
    Texture2D(int width, int height);

    // Loads an image file; the texture is readable unless told otherwise.
    static std::shared_ptr<Texture2D> LoadFile(const std::string& path, bool readable = true);
    static std::shared_ptr<Texture2D> LoadImage(std::span<const uint8_t> encoded,
                                                const std::string& name, bool readable = true);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isReadable() const { return readable_; }

    // Texel access. Throws TextureNotReadableException when not readable and std::out_of_range
    // for a texel outside the texture.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // All texels, rows from the bottom.
    std::vector<Color> GetPixels() const;
    // Needs exactly width × height colours (std::invalid_argument otherwise).
    void SetPixels(std::span<const Color> colors);

    // Hands the texels to the renderer. With makeNoLongerReadable the texels can no longer be
    // read or written from code.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int uploadCount() const { return uploadCount_; }

    // The CPU copy as the renderer takes it, readable or not.
    const std::vector<Color>& texels() const { return texels_; }
    // 8 bits a channel, rows from the bottom.
    std::vector<uint8_t> ToRgba8() const;
    std::vector<uint8_t> EncodeToPNG() const;
    void SavePNG(const std::string& path) const;

private:
    void CheckReadable() const;
    size_t Index(int x, int y) const;

    int width_;
    int height_;
    bool readable_ = true;
    int uploadCount_ = 0;
    std::vector<Color> texels_;
};

}  // namespace engine
