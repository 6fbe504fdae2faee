// The things of the levels solved by dragging one object onto a target or out of an area: a lamp
// and its plug, a cat's box, books and their shelf, candles and a match.
#include "tools/art/Palette.h"
#include "tools/art/Pictures.h"

namespace art {

namespace {

using namespace palette;

constexpr int kSize = 256;

// A table lamp with its shade off.
void PaintLamp(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c + Vec{0, -108}, Vec{56, 12}, 8), wood, woodDeep, 5);
    p.FillOutlined(Capsule(c + Vec{0, -100}, c + Vec{0, 10}, 14), wood, woodDeep, 5);
    Shape shade = Polygon({c + Vec{-92, 0}, c + Vec{92, 0}, c + Vec{52, 104}, c + Vec{-52, 104}});
    p.FillOutlined(Grow(shade, 6), cream, sand, 6);
    p.Fill(Polygon({c + Vec{-60, 12}, c + Vec{-40, 12}, c + Vec{-20, 92}, c + Vec{-36, 92}}),
           white);
}

// The warm light under a shade that is on.
void PaintGlow(Picture& p) {
    Vec c = p.centre();
    for (int i = 0; i < 4; ++i) p.Fill(Circle(c, 120 - 24.0 * i), gold.WithAlpha(0.18));
    p.Fill(Circle(c, 34), goldLight);
}

// A plug on the end of its cord, prongs up.
void PaintPlug(Picture& p) {
    Vec c = p.centre();
    p.Fill(Capsule(c + Vec{0, -40}, c + Vec{0, -124}, 14), slate);
    for (double x : {-26.0, 26.0})
        p.FillOutlined(RoundedBox(c + Vec{x, 70}, Vec{9, 30}, 4), mist, mistDeep, 4);
    p.FillOutlined(RoundedBox(c + Vec{0, 0}, Vec{56, 48}, 18), white, mistDeep, 6);
    p.Fill(RoundedBox(c + Vec{0, -10}, Vec{30, 6}, 3), mist);
}

// A wall socket with two holes.
void PaintSocket(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c, Vec{92, 92}, 26), white, mistDeep, 6);
    p.FillOutlined(Circle(c, 60), cream, sand, 5);
    for (double x : {-26.0, 26.0}) p.Fill(RoundedBox(c + Vec{x, 0}, Vec{9, 24}, 4), ink);
}

// The back of an open cardboard box, its flaps up.
void PaintBox(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(Polygon({c + Vec{-112, 24}, c + Vec{-60, 24}, c + Vec{-96, 104}}), wood,
                   woodDeep, 5);
    p.FillOutlined(Polygon({c + Vec{112, 24}, c + Vec{60, 24}, c + Vec{96, 104}}), wood, woodDeep,
                   5);
    p.FillOutlined(RoundedBox(c + Vec{0, -20}, Vec{104, 48}, 6), woodDeep, woodDeep, 4);
}

// The front of the box, drawn over whatever sits in it.
void PaintBoxFront(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c + Vec{0, -40}, Vec{112, 72}, 8), wood, woodDeep, 6);
    p.Fill(RoundedBox(c + Vec{0, -40}, Vec{18, 72}, 0), Colour::Hex(0xD89A6A));
}

// A standing book with a band on its spine.
void PaintBook(Picture& p, Colour face, Colour deep) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c, Vec{48, 108}, 10), face, deep, 6);
    for (double y : {-70.0, 70.0}) p.Fill(RoundedBox(c + Vec{0, y}, Vec{42, 6}, 2), gold);
    p.Fill(RoundedBox(c + Vec{0, 10}, Vec{26, 30}, 6), cream);
}
void PaintBookRed(Picture& p) {
    PaintBook(p, berry, berryDeep);
}
void PaintBookBlue(Picture& p) {
    PaintBook(p, sky, skyDeep);
}
void PaintBookGreen(Picture& p) {
    PaintBook(p, leaf, leafDeep);
}

// A wooden shelf board on two brackets, three times as wide as tall.
void PaintShelf(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c + Vec{0, 40}, Vec{372, 20}, 8), wood, woodDeep, 6);
    for (double x : {-280.0, 280.0})
        p.FillOutlined(Polygon({c + Vec{x - 20, 20}, c + Vec{x + 20, 20}, c + Vec{x, -60}}), wood,
                       woodDeep, 5);
}

// The faint outline of a book's place.
void PaintSlot(Picture& p) {
    Vec c = p.centre();
    Shape place = RoundedBox(c, Vec{48, 108}, 10);
    p.Fill(place, white.WithAlpha(0.25));
    p.Fill(Subtract(place, Grow(place, -6)), white.WithAlpha(0.8));
}

// A white candle, its wick dark.
void PaintCandle(Picture& p) {
    Vec c = p.centre();
    p.Fill(Capsule(c + Vec{0, 88}, c + Vec{0, 112}, 6), ink);
    p.FillOutlined(RoundedBox(c + Vec{0, -16}, Vec{36, 104}, 8), cream, sand, 6);
    p.Fill(RoundedBox(c + Vec{-16, -16}, Vec{6, 90}, 3), white);
}

// A candle's flame.
void PaintFlame(Picture& p) {
    Vec c = p.centre();
    p.Fill(Circle(c, 110), gold.WithAlpha(0.2));
    Shape flame = Union(Circle(c + Vec{0, -30}, 48),
                        Polygon({c + Vec{-44, -14}, c + Vec{44, -14}, c + Vec{0, 100}}));
    p.FillOutlined(flame, Colour::Hex(0xFFAE45), goldDeep, 5);
    p.Fill(Circle(c + Vec{0, -34}, 24), goldLight);
}

// A candlestick of three cups on one bar, three times as wide as tall.
void PaintCandlestick(Picture& p) {
    Vec c = p.centre();
    Shape stick = Union({Capsule(c + Vec{-240, 40}, c + Vec{240, 40}, 16),
                         Capsule(c + Vec{0, 40}, c + Vec{0, -80}, 14),
                         RoundedBox(c + Vec{0, -96}, Vec{90, 14}, 8)});
    for (double x : {-240.0, 0.0, 240.0})
        stick = Union(stick, RoundedBox(c + Vec{x, 60}, Vec{44, 20}, 8));
    p.FillOutlined(stick, gold, goldDeep, 6);
}

// A match lying slanted, its head red.
void PaintMatch(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(Capsule(c + Vec{-90, -70}, c + Vec{60, 50}, 14), Colour::Hex(0xF2D39B), woodDeep,
                   5);
    p.FillOutlined(Circle(c + Vec{70, 58}, 24), berry, berryDeep, 5);
}

}  // namespace

std::vector<PictureFile> DropPictures() {
    return {
        LevelPicture("lamp", PaintLamp),
        LevelPicture("glow", PaintGlow),
        LevelPicture("plug", PaintPlug),
        LevelPicture("socket", PaintSocket),
        LevelPicture("box", PaintBox),
        LevelPicture("boxfront", PaintBoxFront),
        LevelPicture("book_red", PaintBookRed),
        LevelPicture("book_blue", PaintBookBlue),
        LevelPicture("book_green", PaintBookGreen),
        LevelPicture("shelf", PaintShelf, kSize * 3, kSize),
        LevelPicture("slot", PaintSlot),
        LevelPicture("candle", PaintCandle),
        LevelPicture("flame", PaintFlame),
        LevelPicture("candlestick", PaintCandlestick, kSize * 3, kSize),
        LevelPicture("match", PaintMatch),
        LevelIcon("Level_042", PaintLamp, gold, goldDeep),
        LevelIcon("Level_043", PaintBox, coral, coralDeep),
        LevelIcon("Level_044", PaintBookBlue, wood, woodDeep),
        LevelIcon("Level_045", PaintCandle, night, nightDeep),
    };
}

}  // namespace art
