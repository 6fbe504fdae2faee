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

PictureFile Level(const char* name, void (*paint)(Picture&)) {
    return {std::string("levels/") + name + ".png", kSize, kSize, std::nullopt, paint};
}

// A level's icon for the home grid and the result pages: the level's main thing on a rounded
// tile of its own colour, named like the level so the game finds it by the id.
PictureFile Icon(const char* id, void (*paint)(Picture&), Colour face, Colour deep) {
    auto draw = [paint, face, deep](Picture& p) {
        Vec c = p.centre();
        p.FillOutlined(RoundedBox(c, Vec{118, 118}, 44), face, deep, 6);
        p.SetView(c, 0.66);
        paint(p);
        p.SetView(c, 1);
    };
    return {std::string("icons/") + id + ".png", kSize, kSize, std::nullopt, draw};
}

}  // namespace

std::vector<PictureFile> LevelPictures() {
    return {
        Level("sun", PaintSun),
        Level("moon", PaintMoon),
        Level("star", PaintStar),
        Level("key", PaintKey),
        Level("mat", PaintMat),
        Level("table", PaintTable),
        Level("circle", PaintCircle),
        Level("square", PaintSquare),
        // Every sample level but the last has an icon: that one shows the default.
        Icon("Level_001", PaintStar, sky, skyDeep),
        Icon("Level_002", PaintSun, lilac, lilacDeep),
        Icon("Level_003", PaintKey, leaf, leafDeep),
        Icon("Level_005", PaintTable, sky, skyDeep),
        Icon("Level_031", PaintMoon, night, nightDeep),
        Icon("Level_032", PaintTable, coral, coralDeep),
        Icon("Level_033", PaintMat, leaf, leafDeep),
        Icon("Level_034", PaintCircle, berry, berryDeep),
        Icon("Level_035", PaintSquare, lilac, lilacDeep),
        Icon("Level_036", PaintStar, night, nightDeep),
        Icon("Level_037", PaintSun, coral, coralDeep),
    };
}

}  // namespace art
