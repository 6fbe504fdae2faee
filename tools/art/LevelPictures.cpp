// The things a level shows: flat shapes with a deeper outline, so they read on any background.
#include "tools/art/Palette.h"
#include "tools/art/Pictures.h"

namespace art {

namespace {

using namespace palette;

constexpr int kSize = 256;

void PaintSun(Picture& p) {
    Vec c = p.centre();
    std::vector<Shape> rays;
    for (int i = 0; i < 12; ++i) {
        double a = 15 + 30.0 * i;
        rays.push_back(Capsule(Polar(c, 94, a), Polar(c, 112, a), 20));
    }
    p.FillOutlined(Union(rays), Colour::Hex(0xFFAE45), goldDeep, 5);
    Shape disc = Circle(c, 74);
    p.FillOutlined(disc, gold, goldDeep, 6);
    // A lighter cap towards the top left, as if lit from there.
    p.Fill(Intersect(Circle(c + Vec{-16, 18}, 50), disc), goldLight);
}

void PaintMoon(Picture& p) {
    Vec c = p.centre();
    Shape crescent =
        Turn(Subtract(Circle(c + Vec{-8, 0}, 104), Circle(c + Vec{46, 26}, 88)), c, -12);
    p.FillOutlined(crescent, moon, moonDeep, 6);
    Colour crater = Colour::Hex(0xF4D27E);
    for (auto [at, r] : {std::pair{Vec{-56, 30}, 13.0}, {Vec{-40, -44}, 18.0}, {Vec{2, -78}, 10.0}})
        p.Fill(Intersect(Circle(c + at, r), Grow(crescent, -4)), crater);
}

void PaintStar(Picture& p) {
    Vec c = p.centre() + Vec{0, -6};
    p.FillOutlined(Star(c, 5, 120, 52, 14), gold, goldDeep, 7);
    p.Fill(Star(c + Vec{-4, 6}, 5, 64, 28, 8), goldLight);
}

void PaintKey(Picture& p) {
    Vec c = p.centre();
    // Laid out flat, bow on the left, then turned to lie across the picture.
    Shape key = Union({
        Ring(Vec{66, 128}, 38, 24),
        Capsule(Vec{104, 128}, Vec{224, 128}, 24),
        RoundedBox(Vec{190, 108}, Vec{8, 18}, 4),
        RoundedBox(Vec{214, 104}, Vec{8, 22}, 4),
    });
    Shape turned = Turn(Move(key, Vec{-6, 0}), c, 35);
    p.FillOutlined(turned, Colour::Hex(0xF7B733), goldDeep, 6);
    // The bow's shine.
    p.Fill(Turn(Arc(Vec{60, 128}, 38, 100, 170, 7), c, 35), goldLight);
}

void PaintMat(Picture& p) {
    Vec c = p.centre();
    Vec half{92, 62};
    // Tassels at the two short ends, under the mat.
    std::vector<Shape> tassels;
    for (int i = 0; i < 9; ++i) {
        double y = c.y - 52 + 13.0 * i;
        tassels.push_back(Capsule(Vec{c.x - half.x - 18, y}, Vec{c.x + half.x + 18, y}, 6));
    }
    p.FillOutlined(Union(tassels), Colour::Hex(0xF1DDBD), Colour::Hex(0xC9A877), 2);
    Shape mat = RoundedBox(c, half, 10);
    p.FillOutlined(mat, coral, coralDeep, 5);
    Shape inner = RoundedBox(c, half - Vec{16, 16}, 6);
    p.Fill(Subtract(inner, Grow(inner, -7)), cream);
    Shape diamond = Polygon({c + Vec{0, 30}, c + Vec{44, 0}, c + Vec{0, -30}, c + Vec{-44, 0}});
    p.Fill(Grow(diamond, 2), cream);
    p.Fill(Grow(diamond, -9), coralDeep);
}

void PaintTable(Picture& p) {
    Vec c = p.centre();
    double top = c.y + 52;
    Shape legs = Union(RoundedBox(Vec{c.x - 80, c.y - 28}, Vec{11, 74}, 4),
                       RoundedBox(Vec{c.x + 80, c.y - 28}, Vec{11, 74}, 4));
    Shape apron = RoundedBox(Vec{c.x, top - 22}, Vec{92, 9}, 3);
    Shape board = RoundedBox(Vec{c.x, top}, Vec{114, 15}, 6);
    p.Fill(Grow(Union({legs, apron, board}), 5), woodDeep);
    p.Fill(legs, wood);
    p.Fill(apron, Colour::Hex(0xA96A3E));
    p.Fill(board, wood);
    // The board's lit upper edge.
    p.Fill(Intersect(board, RoundedBox(Vec{c.x, top + 12}, Vec{114, 6}, 0)), Colour::Hex(0xDB9C68));
}

// Plain white shapes, to be tinted by the renderer's colour.
void PaintCircle(Picture& p) {
    p.Fill(Circle(p.centre(), 120), white);
}

void PaintSquare(Picture& p) {
    p.Fill(RoundedBox(p.centre(), Vec{120, 120}, 0), white);
}

// A sitting cat seen from the front, the kind that hides behind curtains.
void PaintCat(Picture& p) {
    Vec c = p.centre();
    Shape ears = Union(Polygon({c + Vec{-70, 40}, c + Vec{-62, 112}, c + Vec{-18, 66}}),
                       Polygon({c + Vec{70, 40}, c + Vec{62, 112}, c + Vec{18, 66}}));
    Shape body = Union({Circle(c + Vec{0, 30}, 70), RoundedBox(c + Vec{0, -56}, Vec{72, 60}, 40),
                        ears, Capsule(c + Vec{70, -100}, c + Vec{104, -20}, 22)});
    p.FillOutlined(body, coral, coralDeep, 6);
    p.Fill(RoundedBox(c + Vec{0, -60}, Vec{38, 44}, 30), cream);
    for (double x : {-26.0, 26.0}) p.Fill(Circle(c + Vec{x, 40}, 11), ink);
    p.Fill(Polygon({c + Vec{-9, 20}, c + Vec{9, 20}, c + Vec{0, 10}}), berryDeep);
}

// A curtain of folds, drawn to cover what stands behind it.
void PaintCurtain(Picture& p) {
    Vec c = p.centre();
    std::vector<Shape> folds;
    for (int i = 0; i < 5; ++i) {
        double x = c.x - 96 + 48.0 * i;
        folds.push_back(RoundedBox(Vec{x, c.y - 6}, Vec{26, 118}, 18));
    }
    p.FillOutlined(Union(folds), lilac, lilacDeep, 6);
    for (int i = 0; i < 5; ++i) {
        double x = c.x - 96 + 48.0 * i;
        p.Fill(RoundedBox(Vec{x - 8, c.y - 6}, Vec{6, 104}, 6), Colour::Hex(0xB7A3F0));
    }
    p.FillOutlined(RoundedBox(Vec{c.x, c.y + 116}, Vec{124, 10}, 5), wood, woodDeep, 4);
}

// A small framed picture of a hill under the sun.
void PaintFrame(Picture& p) {
    Vec c = p.centre();
    Shape frame = RoundedBox(c, Vec{104, 84}, 8);
    p.FillOutlined(frame, wood, woodDeep, 6);
    Shape canvas = RoundedBox(c, Vec{80, 60}, 4);
    p.Fill(canvas, Colour::Hex(0xBFE3FF));
    p.Fill(Intersect(Circle(c + Vec{-10, -120}, 120), canvas), leaf);
    p.Fill(Circle(c + Vec{44, 26}, 16), gold);
    p.Fill(Capsule(c + Vec{0, 84}, c + Vec{0, 110}, 6), woodDeep);
}

// A nail in the wall with a round head.
void PaintNail(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(Circle(c, 34), mist, mistDeep, 6);
    p.Fill(Circle(c + Vec{-8, 8}, 12), white);
}

// A fish swimming to the right.
void PaintFish(Picture& p) {
    Vec c = p.centre();
    Shape body = Union(Circle(c + Vec{10, 0}, 70),
                       Polygon({c + Vec{-40, 0}, c + Vec{-116, 58}, c + Vec{-116, -58}}));
    p.FillOutlined(body, sky, skyDeep, 6);
    p.Fill(Circle(c + Vec{44, 16}, 12), ink);
    p.Fill(Arc(c + Vec{10, 0}, 44, 200, 250, 8), Colour::Hex(0x8FCBF7));
}

// A round fish bowl with water in it.
void PaintBowl(Picture& p) {
    Vec c = p.centre() + Vec{0, -10};
    Shape bowl = Subtract(Circle(c, 110), RoundedBox(c + Vec{0, 110}, Vec{120, 30}, 0));
    p.FillOutlined(bowl, Colour::Hex(0xE4F3FF), mistDeep, 6);
    p.Fill(Intersect(Grow(bowl, -10), RoundedBox(c + Vec{0, -60}, Vec{120, 80}, 0)),
           Colour::Hex(0x9FD3FA));
    p.FillOutlined(RoundedBox(c + Vec{0, 80}, Vec{70, 9}, 5), mist, mistDeep, 4);
}

// A pink eraser with a paper sleeve, lying slanted.
void PaintEraser(Picture& p) {
    Vec c = p.centre();
    Shape rubber = Turn(RoundedBox(c + Vec{-30, 0}, Vec{70, 44}, 14), c, 20);
    Shape sleeve = Turn(RoundedBox(c + Vec{50, 0}, Vec{42, 48}, 6), c, 20);
    p.FillOutlined(rubber, Colour::Hex(0xFF9FB2), berryDeep, 6);
    p.FillOutlined(sleeve, sky, skyDeep, 6);
    p.Fill(Turn(RoundedBox(c + Vec{50, 0}, Vec{42, 10}, 3), c, 20), white);
}

// A grey smudge of scribbles, to be rubbed out; its corners are clear.
void PaintSmudge(Picture& p) {
    Vec c = p.centre();
    std::vector<Shape> blots;
    for (auto [at, r] : {std::pair{Vec{0, 0}, 96.0},
                         {Vec{-54, 40}, 62.0},
                         {Vec{60, -36}, 64.0},
                         {Vec{48, 52}, 56.0},
                         {Vec{-50, -50}, 58.0}})
        blots.push_back(Circle(c + at, r));
    p.FillOutlined(Union(blots), mist, slate, 6);
    for (int i = 0; i < 5; ++i)
        p.Fill(Turn(Capsule(c + Vec{-80, -60 + 30.0 * i}, c + Vec{80, -40 + 30.0 * i}, 9), c, -8),
               mistDeep);
}

PictureFile Level(const char* name, void (*paint)(Picture&)) {
    return {std::string("levels/") + name + ".png", kSize, kSize, std::nullopt, paint};
}

}  // namespace

std::vector<PictureFile> LevelPictures() {
    return {
        Level("sun", PaintSun),         Level("moon", PaintMoon),     Level("star", PaintStar),
        Level("key", PaintKey),         Level("mat", PaintMat),       Level("table", PaintTable),
        Level("circle", PaintCircle),   Level("square", PaintSquare), Level("cat", PaintCat),
        Level("curtain", PaintCurtain), Level("frame", PaintFrame),   Level("nail", PaintNail),
        Level("fish", PaintFish),       Level("bowl", PaintBowl),     Level("eraser", PaintEraser),
        Level("smudge", PaintSmudge),
    };
}

}  // namespace art
