#pragma once
// A texture kept on the CPU side as RGBA floats, rows from the bottom (index = y × width + x).
// Writes change the CPU copy; Apply hands it to the renderer (the backend re-uploads a texture
// whose upload count moved). Each upload names the rectangle written since the one before, so a
// renderer that saw the one before updates only that part.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

// A rectangle of texels: columns x to x + width - 1, rows y to y + height - 1.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both; an empty one adds nothing.
    TexelRect Union(const TexelRect& o) const;
    bool operator==(const TexelRect&) const = default;
};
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
    // Writes only `rect` of `whole`, an array of the texture's size laid out as the texels: the
    // texture then holds what SetPixels(whole) would leave, when the rest of `whole` matches it
    // already. The rectangle must lie inside the texture and `whole` have width × height colours
    // (std::out_of_range and std::invalid_argument otherwise); an empty one writes nothing.
    void SetPixels(const TexelRect& rect, std::span<const Color> whole);

    // Hands the texels to the renderer. With makeNoLongerReadable the texels can no longer be
    // read or written from code.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int uploadCount() const { return uploadCount_; }
    // The texels the last Apply handed over anew: what was written since the Apply before it
    // (all of them at the first upload). Empty when nothing was written in between.
    const TexelRect& uploadRect() const { return uploadRect_; }

    // The CPU copy as the renderer takes it, readable or not.
    const std::vector<Color>& texels() const { return texels_; }
    // 8 bits a channel, rows from the bottom.
    std::vector<uint8_t> ToRgba8() const;
    // One channel as those 8 bits hold it.
    static uint8_t ToByte(float channel);
    std::vector<uint8_t> EncodeToPNG() const;
    void SavePNG(const std::string& path) const;

private:
    void CheckReadable() const;
    size_t Index(int x, int y) const;

    int width_;
    int height_;
    bool readable_ = true;
    void Touch(const TexelRect& rect) { changed_ = changed_.Union(rect); }

    int uploadCount_ = 0;
    std::vector<Color> texels_;
    // Written since the last Apply; the first upload hands over everything.
    TexelRect changed_;
    TexelRect uploadRect_;
};

}  // namespace engine
