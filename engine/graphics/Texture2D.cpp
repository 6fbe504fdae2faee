/*
 * Keeps a texture's texels as floats and converts them from and to 8-bit images. The setters check
 * readability, change texels_ and grow changed_ through Touch; Apply then moves changed_ into
 * uploadRect_ and starts collecting afresh. Encoding and saving go through ToRgba8 and still work
 * on a texture that is no longer readable, because that flag guards only the texel accessors.
 */
#include "engine/graphics/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/ImageCodec.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::shared_ptr<Texture2D> FromImage(const Rgba8Image& img, const std::string& name,
                                     bool readable) {
    auto tex = std::make_shared<Texture2D>(img.width, img.height);
    tex->name = name;
    std::vector<Color> colors(static_cast<size_t>(img.width) * img.height);
    // Rows are copied in the order the image holds them, without a flip, so the image has to list
    // its rows from the bottom as the texture does.
    for (size_t i = 0; i < colors.size(); ++i) {
        const uint8_t* p = &img.rgba[i * 4];
        colors[i] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    tex->SetPixels(colors);
    // Has to follow SetPixels, which throws once the texture is not readable. It is also the first
    // upload, so a loaded texture starts with an upload count of 1.
    tex->Apply(false, !readable);
    return tex;
}

}  // namespace

// Clamping comes first, so a channel below 0 gives 0 and one above 1 gives 255. The rest is
// rounded, not cut off: 0.5 becomes 127.5 and then 128.
uint8_t Texture2D::ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// The result can cover texels that are in neither rectangle: {0, 0, 2, 2} with {5, 1, 1, 1} gives
// {0, 0, 6, 2}. Empty ones are left out first, or their position would stretch the result.
TexelRect TexelRect::Union(const TexelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Texture2D::Texture2D(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("A texture needs a positive width and height");
    texels_.assign(static_cast<size_t>(width) * height, Color::clear());
    changed_ = {0, 0, width, height};
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& path, bool readable) {
    return FromImage(ImageCodec::DecodeFile(path), path, readable);
}

std::shared_ptr<Texture2D> Texture2D::LoadImage(std::span<const uint8_t> encoded,
                                                const std::string& name, bool readable) {
    return FromImage(ImageCodec::Decode(encoded, name), name, readable);
}

void Texture2D::CheckReadable() const {
    if (!readable_) throw TextureNotReadableException("Texture '" + name + "' is not readable");
}

size_t Texture2D::Index(int x, int y) const {
    // Each coordinate is checked by itself, since an x past the end of its row would otherwise
    // give the index of a texel in the next row.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("Texel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside texture '" + name + "'");
    return static_cast<size_t>(y) * width_ + x;
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckReadable();
    return texels_[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    CheckReadable();
    texels_[Index(x, y)] = c;
    // A texel outside the texture has thrown by now, so a refused write leaves changed_ as it was.
    Touch({x, y, 1, 1});
}

std::vector<Color> Texture2D::GetPixels() const {
    CheckReadable();
    return texels_;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    CheckReadable();
    if (colors.size() != texels_.size())
        throw std::invalid_argument("SetPixels on '" + name + "' needs " +
                                    std::to_string(texels_.size()) + " colours, got " +
                                    std::to_string(colors.size()));
    texels_.assign(colors.begin(), colors.end());
    Touch({0, 0, width_, height_});
}

void Texture2D::SetPixels(const TexelRect& rect, std::span<const Color> whole) {
    CheckReadable();
    if (whole.size() != texels_.size())
        throw std::invalid_argument("SetPixels on '" + name + "' needs " +
                                    std::to_string(texels_.size()) + " colours, got " +
                                    std::to_string(whole.size()));
    // The size of `whole` has been checked by now, so a wrong size throws even for an empty
    // rectangle, while the position of an empty one is not looked at.
    if (rect.empty()) return;
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > width_ || rect.y + rect.height > height_)
        throw std::out_of_range("The rectangle (" + std::to_string(rect.x) + ", " +
                                std::to_string(rect.y) + ", " + std::to_string(rect.width) + " x " +
                                std::to_string(rect.height) + ") leaves texture '" + name + "'");
    for (int row = rect.y; row < rect.y + rect.height; ++row) {
        // The same offset serves both arrays because `whole` has the texture's layout: with width
        // 8 and rect.x 2, row 3 starts at 3 × 8 + 2 = 26.
        size_t at = static_cast<size_t>(row) * width_ + rect.x;
        std::copy_n(whole.begin() + static_cast<std::ptrdiff_t>(at), rect.width,
                    texels_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    Touch(rect);
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    // The count moves even when nothing was written; uploadRect_ is then empty, except at the
    // first upload.
    ++uploadCount_;
    uploadRect_ = uploadCount_ == 1 ? TexelRect{0, 0, width_, height_} : changed_;
    changed_ = {};
    // Nothing in the class sets this back to true, so the texels stay closed to the accessors from
    // here on.
    if (makeNoLongerReadable) readable_ = false;
}

std::vector<uint8_t> Texture2D::ToRgba8() const {
    std::vector<uint8_t> out(texels_.size() * 4);
    for (size_t i = 0; i < texels_.size(); ++i) {
        const Color& c = texels_[i];
        out[i * 4 + 0] = ToByte(c.r);
        out[i * 4 + 1] = ToByte(c.g);
        out[i * 4 + 2] = ToByte(c.b);
        out[i * 4 + 3] = ToByte(c.a);
    }
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return ImageCodec::EncodePng(width_, height_, ToRgba8());
}

void Texture2D::SavePNG(const std::string& path) const {
    ImageCodec::WritePng(path, width_, height_, ToRgba8());
}

}  // namespace engine
