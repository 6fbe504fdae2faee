// The interface skin: sliced slabs (panels, buttons, cells, the bar), round control badges with a
// white glyph, and small coloured icons.
#include <cmath>

#include "tools/art/Palette.h"
#include "tools/art/Pictures.h"

namespace art {

namespace {

using namespace palette;

// Sliced pictures are this size; their corners are what the borders keep.
constexpr int kSlab = 96;
constexpr int kIcon = 128;

// A rounded slab filling the picture, standing on a lip of its deeper tone that may also run
// round its sides and top as an outline. The borders keep the corners and the lip whole, with a
// texel to spare for the anti-aliased edge.
PictureFile Slab(const char* name, Colour face, Colour lip, double radius, int lipHeight,
                 double outline = 0) {
    int r = static_cast<int>(radius) + 2;
    return {
        std::string("ui/") + name + ".png", kSlab, kSlab, Border{r, r + lipHeight, r, r},
        [=](Picture& p) {
            double w = p.width(), h = p.height();
            Vec half{w / 2, (h - lipHeight) / 2};
            p.Fill(RoundedBox(Vec{w / 2, half.y}, half, radius), lip);
            if (outline > 0) p.Fill(RoundedBox(Vec{w / 2, h / 2}, Vec{w / 2, h / 2}, radius), lip);
            Vec inner = half - Vec{outline, outline};
            p.Fill(RoundedBox(Vec{w / 2, h - outline - inner.y}, inner, radius - outline), face);
        }};
}

// The bar: a pill-ended track and the fill that sits inside it, both drawn over the same
// rectangle.
constexpr int kBarWidth = 96, kBarHeight = 56, kBarRadius = 24;
constexpr Border kBarBorder{kBarRadius + 2, kBarRadius + 2, kBarRadius + 2, kBarRadius + 2};

void PaintBarFrame(Picture& p) {
    Vec c = p.centre(), half = c;
    p.Fill(RoundedBox(c, half, kBarRadius), nightDeep);
    p.Fill(RoundedBox(c + Vec{0, -2}, half - Vec{5, 7}, kBarRadius - 5), night);
}

void PaintBarFill(Picture& p) {
    Vec c = p.centre(), half = c - Vec{8, 8};
    Shape fill = RoundedBox(c, half, kBarRadius - 8);
    p.Fill(fill, leaf);
    // A lit band along the top: the same all along, so it slices cleanly.
    p.Fill(Intersect(Grow(fill, -4), RoundedBox(c + Vec{0, half.y}, Vec{c.x, half.y / 2}, 0)),
           Colour::Hex(0x86DBAA));
}

void PaintBackground(Picture& p) {
    Vec c = p.centre();
    p.FillVertical(RoundedBox(c, c, 0), pageBottom, 0, pageTop, p.height());
}

// A round button of its own: a face on a lip, and a white glyph with a shadow of the lip's tone.
constexpr Vec kBadgeFace{64, 67};

PictureFile Badge(const char* name, Colour face, Colour lip, std::function<Shape(Vec)> glyph) {
    return {std::string("ui/") + name + ".png", kIcon, kIcon, std::nullopt, [=](Picture& p) {
                p.Fill(Circle(kBadgeFace - Vec{0, 6}, 57), lip);
                p.Fill(Circle(kBadgeFace, 57), face);
                Shape g = glyph(kBadgeFace);
                p.Fill(Move(g, Vec{0, -3}), lip);
                p.Fill(g, white);
            }};
}

Shape Cross(Vec c, double arm, double width) {
    return Union(Capsule(c + Vec{-arm, -arm}, c + Vec{arm, arm}, width),
                 Capsule(c + Vec{-arm, arm}, c + Vec{arm, -arm}, width));
}

// Pointing left; `mirror` turns it to point right.
Shape Arrow(Vec c, bool mirror) {
    double s = mirror ? -1 : 1;
    Vec tip = c + Vec{-24 * s, 0};
    return Union({Capsule(tip, c + Vec{24 * s, 0}, 15), Capsule(tip, c + Vec{-2 * s, 22}, 15),
                  Capsule(tip, c + Vec{-2 * s, -22}, 15)});
}

Shape Speaker(Vec c) {
    return Union(
        RoundedBox(c + Vec{-20, 0}, Vec{8, 10}, 3),
        Grow(Polygon({c + Vec{-16, 9}, c + Vec{-2, 21}, c + Vec{-2, -21}, c + Vec{-16, -9}}), 2));
}

// Two beamed notes.
Shape Notes(Vec c) {
    Vec left = c + Vec{-14, -16}, right = c + Vec{18, -10};
    return Union({Circle(left, 10), Circle(right, 10),
                  Capsule(left + Vec{8, 0}, left + Vec{8, 34}, 6),
                  Capsule(right + Vec{8, 0}, right + Vec{8, 34}, 6),
                  Grow(Polygon({left + Vec{6, 28}, right + Vec{10, 34}, right + Vec{10, 44},
                                left + Vec{6, 38}}),
                       1)});
}

// A circle that comes round to an arrowhead at its top right: play again.
Shape Replay(Vec c) {
    Vec tip = Polar(c, 22, 60);
    Vec out = Polar(Vec{0, 0}, 1, 60), along = Vec{out.y, -out.x};
    Shape head = Grow(Polygon({tip + out * 13, tip + along * 14, tip - out * 13}), 3);
    return Union(Arc(c, 22, 100, 420, 11), head);
}

// A house with a door.
Shape House(Vec c) {
    Shape roof = Grow(Polygon({c + Vec{-28, 2}, c + Vec{0, 28}, c + Vec{28, 2}}), 4);
    Shape walls = RoundedBox(c + Vec{0, -12}, Vec{20, 18}, 4);
    return Subtract(Union(roof, walls), RoundedBox(c + Vec{0, -20}, Vec{6, 11}, 3));
}

// A globe: its rim, the equator, the axis and two meridians.
Shape Globe(Vec c) {
    Shape face = Circle(c, 25);
    Shape meridians = Union(Intersect(Ring(c + Vec{26, 0}, 36, 5), face),
                            Intersect(Ring(c - Vec{26, 0}, 36, 5), face));
    return Union({Ring(c, 25, 6), Capsule(c - Vec{25, 0}, c + Vec{25, 0}, 5),
                  Capsule(c - Vec{0, 25}, c + Vec{0, 25}, 5), meridians});
}

// The advert mark: a small screen with a play mark.
void PaintVideo(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c, Vec{50, 38}, 14), coral, coralDeep, 6);
    p.Fill(Grow(Polygon({c + Vec{-12, 17}, c + Vec{18, 0}, c + Vec{-12, -17}}), 4), white);
}

PictureFile Icon(const char* name, std::function<void(Picture&)> paint) {
    return {std::string("ui/") + name + ".png", kIcon, kIcon, std::nullopt, std::move(paint)};
}

void PaintStarIcon(Picture& p, Colour face, Colour edge, std::optional<Colour> shine) {
    Vec c = p.centre() + Vec{0, -3};
    p.FillOutlined(Star(c, 5, 58, 26, 7), face, edge, 5);
    if (shine) p.Fill(Star(c + Vec{-2, 3}, 5, 31, 14, 4), *shine);
}

void PaintLock(Picture& p) {
    Vec c = p.centre();
    Shape shackle =
        Union({Arc(c + Vec{0, 16}, 24, 0, 180, 13), Capsule(c + Vec{-24, 16}, c + Vec{-24, 0}, 13),
               Capsule(c + Vec{24, 16}, c + Vec{24, 0}, 13)});
    p.FillOutlined(shackle, mistDeep, slate, 4);
    Shape body = RoundedBox(c + Vec{0, -20}, Vec{38, 30}, 10);
    p.FillOutlined(body, gold, goldDeep, 5);
    p.Fill(
        Union(Circle(c + Vec{0, -14}, 8),
              Grow(Polygon({c + Vec{-3, -14}, c + Vec{3, -14}, c + Vec{5, -34}, c + Vec{-5, -34}}),
                   1)),
        ink);
}

void PaintBulb(Picture& p) {
    Vec c{64, 72};
    for (double a : {30.0, 60.0, 90.0, 120.0, 150.0})
        p.Fill(Capsule(Polar(c, 42, a), Polar(c, 50, a), 7), goldDeep);
    Shape glass = Union(
        Circle(c, 32),
        Grow(Polygon({c + Vec{-20, -16}, c + Vec{20, -16}, c + Vec{13, -38}, c + Vec{-13, -38}}),
             2));
    p.FillOutlined(glass, gold, goldDeep, 5);
    p.Fill(Arc(c, 21, 110, 170, 7), Colour::Hex(0xFFF3C4));
    Shape base =
        Union({RoundedBox(Vec{64, 28}, Vec{15, 5}, 4), RoundedBox(Vec{64, 18}, Vec{13, 5}, 4),
               RoundedBox(Vec{64, 10}, Vec{7, 4}, 4)});
    p.FillOutlined(base, mist, mistDeep, 3);
}

void PaintClock(Picture& p) {
    Vec c{64, 60};
    Shape bells = Union(Circle(Polar(c, 46, 128), 15), Circle(Polar(c, 46, 52), 15));
    Shape feet = Union(Capsule(Polar(c, 40, 235), Polar(c, 52, 235), 9),
                       Capsule(Polar(c, 40, 305), Polar(c, 52, 305), 9));
    p.Fill(Union(bells, feet), coralDeep);
    p.FillOutlined(Circle(c, 42), coral, coralDeep, 5);
    p.Fill(Circle(c, 33), white);
    for (double a : {0.0, 90.0, 180.0, 270.0}) p.Fill(Circle(Polar(c, 26, a), 3), mistDeep);
    p.Fill(Union(Capsule(c, c + Vec{0, 22}, 7), Capsule(c, c + Vec{15, -6}, 7)), ink);
    p.Fill(Circle(c, 5), coral);
}

void PaintCoin(Picture& p) {
    Vec c = p.centre();
    p.Fill(Circle(c + Vec{0, -4}, 56), goldDeep);
    p.Fill(Circle(c + Vec{0, 2}, 54), gold);
    p.Fill(Ring(c + Vec{0, 2}, 41, 5), Colour::Hex(0xF5AE2A));
    p.Fill(Star(c + Vec{0, 1}, 5, 25, 11, 3), Colour::Hex(0xF5AE2A));
    p.Fill(Arc(c + Vec{0, 2}, 47, 110, 160, 6), goldLight);
}

void PaintGift(Picture& p) {
    Vec c{64, 0};
    Shape loops = Union(Ring(c + Vec{-16, 104}, 12, 9), Ring(c + Vec{16, 104}, 12, 9));
    Shape box = RoundedBox(c + Vec{0, 44}, Vec{40, 34}, 6);
    Shape lid = RoundedBox(c + Vec{0, 84}, Vec{48, 13}, 6);
    p.Fill(Grow(Union({loops, box, lid}), 4), berryDeep);
    p.Fill(loops, gold);
    p.Fill(box, berry);
    p.Fill(lid, Colour::Hex(0xFF7D86));
    p.Fill(
        Union(RoundedBox(c + Vec{0, 44}, Vec{9, 34}, 0), RoundedBox(c + Vec{0, 84}, Vec{9, 13}, 0)),
        gold);
    p.Fill(Circle(c + Vec{0, 100}, 8), goldDeep);
}

void PaintChest(Picture& p) {
    Vec c{64, 0};
    Shape body = RoundedBox(c + Vec{0, 42}, Vec{52, 28}, 6);
    const double lidCorners[4] = {2, 2, 22, 22};
    Shape lid = RoundedBox4(c + Vec{0, 86}, Vec{52, 18}, lidCorners);
    p.Fill(Grow(Union(body, lid), 5), woodDeep);
    p.Fill(body, wood);
    p.Fill(lid, Colour::Hex(0xD69462));
    p.Fill(Capsule(c + Vec{-52, 69}, c + Vec{52, 69}, 5), woodDeep);
    for (double x : {-34.0, 34.0})
        p.Fill(Intersect(Union(body, lid), RoundedBox(c + Vec{x, 64}, Vec{6, 50}, 0)), gold);
    Shape plate = RoundedBox(c + Vec{0, 66}, Vec{11, 14}, 4);
    p.FillOutlined(plate, gold, goldDeep, 3);
    p.Fill(Union(Circle(c + Vec{0, 69}, 4), RoundedBox(c + Vec{0, 62}, Vec{2, 5}, 1)), ink);
}

// Two linked rings on a tile: the knot the game is named after.
void PaintIcon(Picture& p) {
    Vec c = p.centre();
    auto tile = [&](const Shape& s) {
        p.FillVertical(s, night, 0, Colour::Hex(0x5E6CA3), p.height());
    };
    tile(RoundedBox(c, c, 56));
    Vec a = c + Vec{-30, -4}, b = c + Vec{30, 4};
    double radius = 56, width = 28, gap = 5;
    Shape ringA = Ring(a, radius, width), ringB = Ring(b, radius, width);
    // Where the circles cross: halfway between the centres, out along the perpendicular.
    Vec along = b - a, mid = (a + b) * 0.5;
    double d = Length(along), h = std::sqrt(radius * radius - d * d / 4);
    Vec out = Vec{-along.y, along.x} * (h / d);
    // Each region holds the whole overlap of the bands at one crossing and nothing of the other.
    Shape top = Circle(mid + out, 36), bottom = Circle(mid - out, 36);
    Colour shadow{0, 0, 0, 0.18};
    p.Fill(Move(Union(ringA, ringB), Vec{0, -6}), shadow);
    // The gold ring passes over the coral one at the top and under it at the bottom, with a gap
    // of the tile's colour beside the upper band.
    p.Fill(ringB, coral);
    tile(Intersect(Intersect(Grow(ringA, gap), ringB), top));
    p.Fill(ringA, gold);
    tile(Intersect(Intersect(Grow(ringB, gap), ringA), bottom));
    p.Fill(Intersect(ringB, bottom), coral);
}

}  // namespace

std::vector<PictureFile> InterfacePictures() {
    std::vector<PictureFile> files = {
        Slab("panel", cream, sand, 28, 6, 3),
        Slab("panel_dark", night, nightDeep, 28, 6),
        Slab("button", coral, coralDeep, 26, 8),
        Slab("button_green", leaf, leafDeep, 26, 8),
        Slab("button_grey", mist, mistDeep, 26, 8),
        Slab("cell", white, Colour::Hex(0xD3D9E8), 20, 6),
        Slab("cell_locked", mist, mistDeep, 20, 6),
        {"ui/bar_frame.png", kBarWidth, kBarHeight, kBarBorder, PaintBarFrame},
        {"ui/bar_fill.png", kBarWidth, kBarHeight, kBarBorder, PaintBarFill},
        {"ui/background.png", 16, 256, std::nullopt, PaintBackground},
        Icon("star_full", [](Picture& p) { PaintStarIcon(p, gold, goldDeep, goldLight); }),
        Icon("star_empty",
             [](Picture& p) { PaintStarIcon(p, Colour::Hex(0xDCE0EA), mistDeep, {}); }),
        Icon("lock", PaintLock),
        Icon("bulb", PaintBulb),
        Icon("clock", PaintClock),
        Icon("coin", PaintCoin),
        Icon("gift", PaintGift),
        Icon("chest", PaintChest),
        Badge("close", berry, berryDeep, [](Vec c) { return Cross(c, 19, 16); }),
        Badge("arrow_left", sky, skyDeep, [](Vec c) { return Arrow(c, false); }),
        Badge("arrow_right", sky, skyDeep, [](Vec c) { return Arrow(c, true); }),
        Badge("check", leaf, leafDeep,
              [](Vec c) {
                  return Union(Capsule(c + Vec{-24, 2}, c + Vec{-7, -16}, 16),
                               Capsule(c + Vec{-7, -16}, c + Vec{24, 18}, 16));
              }),
        Badge("pause", sky, skyDeep,
              [](Vec c) {
                  return Union(RoundedBox(c + Vec{-12, 0}, Vec{7, 23}, 5),
                               RoundedBox(c + Vec{12, 0}, Vec{7, 23}, 5));
              }),
        Badge("skip", coral, coralDeep,
              [](Vec c) {
                  Shape play =
                      Grow(Polygon({c + Vec{-20, 19}, c + Vec{10, 0}, c + Vec{-20, -19}}), 5);
                  return Union(play, RoundedBox(c + Vec{22, 0}, Vec{6, 23}, 4));
              }),
        Badge("sound_on", sky, skyDeep,
              [](Vec c) {
                  return Union({Speaker(c), Arc(c + Vec{0, 0}, 14, -45, 45, 7),
                                Arc(c + Vec{0, 0}, 27, -45, 45, 7)});
              }),
        Badge("sound_off", mist, mistDeep,
              [](Vec c) {
                  return Union(Speaker(c), Cross(c + Vec{19, 0}, 8, 7));
              }),
        Badge("music", lilac, lilacDeep, Notes),
        Badge("music_off", mist, mistDeep,
              [](Vec c) {
                  return Union(Notes(c + Vec{-8, 0}), Cross(c + Vec{22, -16}, 8, 7));
              }),
        Badge("replay", sky, skyDeep, Replay),
        Badge("home", leaf, leafDeep, House),
        Badge("language", sky, skyDeep, Globe),
        Icon("video", PaintVideo),
        Icon("icon", PaintIcon),
    };
    // The game's icon is larger than the others.
    files.back().width = files.back().height = 256;
    return files;
}

}  // namespace art
