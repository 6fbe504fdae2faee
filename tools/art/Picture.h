#pragma once
// A picture being painted: shapes laid one over another, each edge covering a pixel by how far
// the pixel's centre lies inside it. Rows from the bottom, as textures keep them.

#include <cstdint>
#include <vector>

#include "tools/art/Shapes.h"

namespace art {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
    // 0xRRGGBB.
    static Colour Hex(uint32_t rgb, double alpha = 1);
    Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

class Picture {
public:
    Picture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec centre() const { return {width_ / 2.0, height_ / 2.0}; }

    // Lays the shape over what is there.
    void Fill(const Shape& shape, Colour colour);
    // The shape in `face` with an outline of `edge`, `outline` pixels wide, outside it.
    void FillOutlined(const Shape& shape, Colour face, Colour edge, double outline);
    // Lays the shape over what is there, its colour running from `bottom` at y0 to `top` at y1.
    void FillVertical(const Shape& shape, Colour bottom, double y0, Colour top, double y1);
    // Clears what lies under the shape.
    void Erase(const Shape& shape);
    // Shapes laid from now on are drawn `scale` times their size about `centre` (1: as given), so
    // a picture painted for the whole canvas can sit smaller inside another.
    void SetView(Vec centre, double scale);

    // 8 bits a channel, straight alpha, rows from the bottom. Clear texels beside visible ones take
    // their neighbours' colour, so a filtered edge does not darken towards black.
    std::vector<uint8_t> ToRgba8() const;

private:
    struct Texel {
        double r = 0, g = 0, b = 0, a = 0;  // colour premultiplied by alpha
    };
    template <class Paint>
    void Each(const Shape& shape, Paint paint);

    int width_;
    int height_;
    Vec viewCentre_;
    double viewScale_ = 1;
    std::vector<Texel> texels_;
};

}  // namespace art
