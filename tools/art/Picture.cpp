/*
 * Turns signed distances into painted texels and the finished texels into bytes. Fills and
 * erasures both go through Each, which asks the shape how far a pixel's centre is from its edge
 * and hands on the share covered. Colour stays premultiplied while painting, and ToRgba8 divides
 * alpha out again at the end. The view is shared state that affects only shapes laid after
 * SetView.
 */
#include "tools/art/Picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

Colour Colour::Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Picture::Picture(int width, int height)
    : width_(width), height_(height), texels_(static_cast<size_t>(width) * height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a picture needs a size");
}

template <class Paint>
void Picture::Each(const Shape& shape, Paint paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Vec p{x + 0.5, y + 0.5};
            // Distances shrink with the view, so edges stay a pixel soft at any scale.
            double distance =
                viewScale_ == 1
                    ? shape(p)
                    : shape(viewCentre_ + (p - viewCentre_) * (1 / viewScale_)) * viewScale_;
            // The share of the pixel inside, taking the edge as straight across it.
            double cover = std::clamp(0.5 - distance, 0.0, 1.0);
            // A centre on the edge gives 0.5; half a pixel inside gives 1, and half a pixel
            // outside gives 0 and leaves the texel alone.
            if (cover > 0) paint(texels_[static_cast<size_t>(y) * width_ + x], p, cover);
        }
}

void Picture::SetView(Vec centre, double scale) {
    // Written as a negation so that NaN is refused too; Each divides by the scale.
    if (!(scale > 0)) throw std::invalid_argument("a view needs a scale above 0");
    viewCentre_ = centre;
    viewScale_ = scale;
}

void Picture::Fill(const Shape& shape, Colour c) {
    // With one colour at both ends the gradient is flat; 0 and 1 only keep the divisor in
    // FillVertical from being zero.
    FillVertical(shape, c, 0, c, 1);
}

void Picture::FillOutlined(const Shape& shape, Colour face, Colour edge, double outline) {
    // The grown shape is painted whole and the face laid over it, so a see-through face would show
    // the edge colour beneath.
    Fill(Grow(shape, outline), edge);
    Fill(shape, face);
}

void Picture::FillVertical(const Shape& shape, Colour bottom, double y0, Colour top, double y1) {
    Each(shape, [&](Texel& t, Vec p, double cover) {
        double f = std::clamp((p.y - y0) / (y1 - y0), 0.0, 1.0);
        auto mix = [f](double a, double b) { return a + (b - a) * f; };
        double a = mix(bottom.a, top.a) * cover;
        // Source over destination: a half-covered opaque red over a clear texel stores r 0.5, a
        // 0.5, which divides back to full red.
        t.r = mix(bottom.r, top.r) * a + t.r * (1 - a);
        t.g = mix(bottom.g, top.g) * a + t.g * (1 - a);
        t.b = mix(bottom.b, top.b) * a + t.b * (1 - a);
        t.a = a + t.a * (1 - a);
    });
}

void Picture::Erase(const Shape& shape) {
    Each(shape, [](Texel& t, Vec, double cover) {
        double keep = 1 - cover;
        // Premultiplied colour must shrink along with alpha, or dividing by alpha later would
        // brighten what remains.
        t.r *= keep, t.g *= keep, t.b *= keep, t.a *= keep;
    });
}

std::vector<uint8_t> Picture::ToRgba8() const {
    auto byte = [](double v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    std::vector<uint8_t> out(texels_.size() * 4, 0);
    std::vector<bool> known(texels_.size(), false);
    for (size_t i = 0; i < texels_.size(); ++i) {
        const Texel& t = texels_[i];
        uint8_t a = byte(t.a);
        // Alpha that rounds to 0 counts as clear, which also keeps the divisions below away from
        // zero.
        if (a == 0) continue;
        out[i * 4 + 0] = byte(t.r / t.a);
        out[i * 4 + 1] = byte(t.g / t.a);
        out[i * 4 + 2] = byte(t.b / t.a);
        out[i * 4 + 3] = a;
        known[i] = true;
    }
    // Two rings of clear texels around the visible ones are all a filter reaches.
    for (int pass = 0; pass < 2; ++pass) {
        // Marks go into a copy, so a texel filled in this pass cannot feed its neighbours until
        // the next one.
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                size_t i = static_cast<size_t>(y) * width_ + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        size_t j = static_cast<size_t>(ny) * width_ + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += out[j * 4 + c];
                        ++n;
                    }
                if (n == 0) continue;
                // Adding n / 2 rounds to nearest: a sum of 302 over 3 gives 303 / 3 = 101. Alpha
                // stays 0.
                for (int c = 0; c < 3; ++c)
                    out[i * 4 + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
                next[i] = true;
            }
        known = std::move(next);
    }
    return out;
}

}  // namespace art
