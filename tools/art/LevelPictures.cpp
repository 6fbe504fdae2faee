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

// A wooden door with a round top seen from the front: two sunk panels, a gold knob and a keyhole
// plate below it. Tall, as a door stands: 2 by 3.
void PaintDoor(Picture& p) {
    Vec c = p.centre();
    const double radii[4] = {10, 10, 104, 104};
    Shape leaf = RoundedBox4(c, Vec{104, 180}, radii);
    p.FillOutlined(leaf, wood, woodDeep, 6);
    Colour sunk = Colour::Hex(0xA96A3E), lit = Colour::Hex(0xDB9C68);
    const double upperRadii[4] = {8, 8, 58, 58};
    for (const Shape& panel : {RoundedBox(c + Vec{-12, -92}, Vec{58, 60}, 8),
                               RoundedBox4(c + Vec{-12, 62}, Vec{58, 74}, upperRadii)}) {
        p.Fill(panel, lit);
        // The sunk face sits a little below the lit rim, as if lit from above.
        p.Fill(Intersect(Move(Grow(panel, -6), Vec{0, -3}), panel), sunk);
    }
    Vec knob = c + Vec{74, -4};
    Shape plate = RoundedBox(knob + Vec{0, -26}, Vec{12, 22}, 9);
    p.FillOutlined(plate, gold, goldDeep, 3);
    Shape keyhole = Union(Circle(knob + Vec{0, -20}, 5),
                          Polygon({knob + Vec{-5, -36}, knob + Vec{5, -36}, knob + Vec{0, -20}}));
    p.Fill(keyhole, ink);
    p.FillOutlined(Circle(knob + Vec{0, 10}, 13), gold, goldDeep, 4);
    p.Fill(Circle(knob + Vec{-4, 14}, 5), goldLight);
}

// A low stone wall of staggered blocks: 3 by 1.
void PaintWall(Picture& p) {
    Vec c = p.centre();
    Shape wall = RoundedBox(c, Vec{c.x - 12, c.y - 12}, 12);
    p.FillOutlined(wall, mistDeep, slate, 6);
    const int rows = 4;
    const double mortar = 8, top = p.height() - 12, rowHeight = (p.height() - 24.0) / rows;
    Shape inside = Grow(wall, -mortar / 2);
    Colour lit = Colour::Hex(0xC9CEDB);
    for (int row = 0; row < rows; ++row) {
        double y = top - rowHeight * (row + 0.5);
        // Six blocks a row, every other row half a block along.
        const double length = (p.width() - 24.0) / 6;
        double shift = row % 2 ? length / 2 : 0;
        for (double x = 12 - shift; x < p.width() - 12; x += length) {
            Shape block =
                Intersect(RoundedBox(Vec{x + length / 2, y},
                                     Vec{length / 2 - mortar / 2, rowHeight / 2 - mortar / 2}, 5),
                          inside);
            // Each block's upper edge catches the light.
            p.Fill(block, lit);
            p.Fill(Intersect(block, Move(block, Vec{0, -6})), mist);
        }
    }
}

void PaintDoorbell(Picture& p) {
    Vec c = p.centre();
    Shape plate = RoundedBox(c, Vec{72, 104}, 30);
    p.FillOutlined(plate, cream, sand, 6);
    // The grille above the button.
    for (int i = -1; i <= 1; ++i)
        p.Fill(Capsule(c + Vec{-26, 62.0 + 14 * i}, c + Vec{26, 62.0 + 14 * i}, 7), mistDeep);
    Shape button = Circle(c + Vec{0, -18}, 46);
    p.FillOutlined(button, gold, goldDeep, 7);
    p.Fill(Intersect(Circle(c + Vec{-12, -6}, 28), button), goldLight);
}

void PaintWateringCan(Picture& p) {
    Vec c = p.centre();
    Shape spout = Capsule(c + Vec{40, -20}, c + Vec{104, 52}, 18);
    Shape rose = Turn(RoundedBox(c + Vec{108, 58}, Vec{10, 22}, 6), c + Vec{108, 58}, 40);
    Shape handle = Arc(c + Vec{-22, 26}, 52, 20, 160, 16);
    Shape body = RoundedBox4(c + Vec{-22, -30}, Vec{66, 58}, {14, 14, 34, 34});
    p.FillOutlined(Union({spout, rose, handle}), skyDeep, Colour::Hex(0x2D6AA3), 4);
    p.FillOutlined(body, sky, skyDeep, 6);
    p.Fill(RoundedBox(c + Vec{-22, -30}, Vec{66, 9}, 4), Colour::Hex(0x7CC0F5));
}

void PaintLever(Picture& p) {
    Vec c = p.centre();
    Vec pivot = c + Vec{0, -64};
    p.FillOutlined(Capsule(pivot, c + Vec{0, 78}, 22), mist, mistDeep, 5);
    p.FillOutlined(Circle(c + Vec{0, 84}, 30), berry, berryDeep, 6);
    p.Fill(Circle(c + Vec{-9, 94}, 10), Colour::Hex(0xF78A92));
    p.FillOutlined(RoundedBox4(pivot + Vec{0, -18}, Vec{76, 30}, {8, 8, 30, 30}), night, nightDeep,
                   6);
    p.Fill(Circle(pivot, 12), slate);
}

void PaintCloud(Picture& p) {
    Vec c = p.centre() + Vec{0, -12};
    Shape cloud =
        Union({Circle(c + Vec{-52, -4}, 46), Circle(c + Vec{4, 30}, 62), Circle(c + Vec{62, 2}, 44),
               RoundedBox(c + Vec{4, -22}, Vec{100, 28}, 28)});
    p.FillOutlined(cloud, white, mist, 7);
    // A soft shade along the bottom.
    p.Fill(Intersect(RoundedBox(c + Vec{4, -40}, Vec{96, 12}, 12), Grow(cloud, -8)),
           Colour::Hex(0xE9EDF7));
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

// A wooden puppet standing in its underclothes: the skeleton's body, the pieces it is dressed in
// painted apart so each skin can add one.
void PaintPuppetBody(Picture& p) {
    Colour skin = Colour::Hex(0xF6D2B0), skinDeep = Colour::Hex(0xD9A47C);
    Shape limbs =
        Union({Capsule(Vec{104, 130}, Vec{104, 44}, 28), Capsule(Vec{152, 130}, Vec{152, 44}, 28),
               Capsule(Vec{78, 224}, Vec{44, 146}, 24), Capsule(Vec{178, 224}, Vec{212, 146}, 24)});
    p.FillOutlined(limbs, wood, woodDeep, 5);
    p.FillOutlined(RoundedBox(Vec{128, 176}, Vec{54, 62}, 24), cream, sand, 5);
    p.FillOutlined(Circle(Vec{128, 296}, 56), skin, skinDeep, 5);
    for (double x : {108.0, 148.0}) p.Fill(Circle(Vec{x, 304}, 8), ink);
    p.Fill(Arc(Vec{128, 292}, 22, 215, 325, 6), ink);
    p.Fill(Circle(Vec{96, 282}, 9), Colour::Hex(0xF7A7A0));
    p.Fill(Circle(Vec{160, 282}, 9), Colour::Hex(0xF7A7A0));
}

// Painted about the centre, so it also serves the level's icon.
void PaintPuppetHat(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(Union(RoundedBox(c + Vec{0, -38}, Vec{74, 12}, 6),
                         RoundedBox(c + Vec{0, 6}, Vec{46, 44}, 10)),
                   berry, berryDeep, 5);
    p.Fill(RoundedBox(c + Vec{0, -22}, Vec{44, 8}, 0), gold);
}

void PaintPuppetScarf(Picture& p) {
    Shape scarf =
        Union(RoundedBox(Vec{96, 62}, Vec{72, 20}, 18), Capsule(Vec{128, 52}, Vec{146, 20}, 26));
    p.FillOutlined(scarf, sky, skyDeep, 5);
    for (double x : {60.0, 96.0}) p.Fill(RoundedBox(Vec{x, 62}, Vec{7, 18}, 3), white);
}

void PaintPuppetBoots(Picture& p) {
    Colour boot = Colour::Hex(0x7A5038);
    for (double x : {78.0, 146.0})
        p.FillOutlined(Union(RoundedBox(Vec{x, 52}, Vec{22, 34}, 10),
                             RoundedBox(Vec{x + 10, 26}, Vec{34, 16}, 12)),
                       boot, woodDeep, 5);
}

// A small round bird facing right, for the branch.
void PaintBird(Picture& p) {
    p.FillOutlined(Polygon({Vec{96, 70}, Vec{120, 62}, Vec{96, 54}}), gold, goldDeep, 3);
    p.FillOutlined(Circle(Vec{62, 60}, 38), leaf, leafDeep, 5);
    p.Fill(Arc(Vec{52, 56}, 18, 200, 320, 10), leafDeep);
    p.Fill(Circle(Vec{78, 72}, 7), ink);
}

// An owl on its perch; asleep its eyes are shut lines.
void PaintOwlBody(Picture& p) {
    Vec c = p.centre();
    Shape ears = Union(Polygon({c + Vec{-74, 50}, c + Vec{-66, 118}, c + Vec{-26, 78}}),
                       Polygon({c + Vec{74, 50}, c + Vec{66, 118}, c + Vec{26, 78}}));
    p.FillOutlined(Union(RoundedBox(c + Vec{0, -8}, Vec{82, 104}, 70), ears), wood, woodDeep, 6);
    p.Fill(RoundedBox(c + Vec{0, -46}, Vec{50, 56}, 46), cream);
    p.FillOutlined(Polygon({c + Vec{-12, 26}, c + Vec{12, 26}, c + Vec{0, 4}}), gold, goldDeep, 3);
    p.FillOutlined(RoundedBox(c + Vec{0, -112}, Vec{110, 10}, 5), woodDeep, ink, 3);
}

void PaintOwlAsleep(Picture& p) {
    PaintOwlBody(p);
    Vec c = p.centre();
    for (double x : {-36.0, 36.0}) p.Fill(Arc(c + Vec{x, 52}, 20, 200, 340, 7), ink);
}

void PaintOwlAwake(Picture& p) {
    PaintOwlBody(p);
    Vec c = p.centre();
    for (double x : {-36.0, 36.0}) {
        p.FillOutlined(Circle(c + Vec{x, 44}, 28), white, woodDeep, 4);
        p.Fill(Circle(c + Vec{x + 4, 44}, 12), ink);
    }
}

PictureFile Level(const char* name, void (*paint)(Picture&), int width = kSize,
                  int height = kSize) {
    return {std::string("levels/") + name + ".png", width, height, std::nullopt, paint};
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
        Level("door", PaintDoor, kSize, kSize * 3 / 2),
        Level("wall", PaintWall, kSize * 3, kSize),
        Level("doorbell", PaintDoorbell),
        Level("wateringcan", PaintWateringCan),
        Level("lever", PaintLever),
        Level("cloud", PaintCloud),
        Level("cat", PaintCat),
        Level("curtain", PaintCurtain),
        Level("frame", PaintFrame),
        Level("nail", PaintNail),
        Level("fish", PaintFish),
        Level("bowl", PaintBowl),
        Level("eraser", PaintEraser),
        Level("smudge", PaintSmudge),
        Level("puppet_body", PaintPuppetBody, kSize, kSize * 3 / 2),
        Level("puppet_hat", PaintPuppetHat, 160, 128),
        Level("puppet_scarf", PaintPuppetScarf, 192, 96),
        Level("puppet_boots", PaintPuppetBoots, 224, 96),
        Level("songbird", PaintBird, 128, 128),
        Level("owl_asleep", PaintOwlAsleep),
        Level("owl_awake", PaintOwlAwake),
        // Most sample levels have an icon; the others show the default.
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
        Icon("Level_011", PaintCat, lilac, lilacDeep),
        Icon("Level_012", PaintFrame, sky, skyDeep),
        Icon("Level_013", PaintFish, leaf, leafDeep),
        Icon("Level_014", PaintEraser, sky, skyDeep),
        Icon("Level_021", PaintDoorbell, coral, coralDeep),
        Icon("Level_022", PaintWateringCan, leaf, leafDeep),
        Icon("Level_023", PaintKey, berry, berryDeep),
        Icon("Level_024", PaintLever, sky, skyDeep),
        Icon("Level_026", PaintCloud, sky, skyDeep),
        Icon("Level_063", PaintPuppetHat, leaf, leafDeep),
        Icon("Level_064", PaintOwlAwake, night, nightDeep),
    };
}

}  // namespace art
