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

// A party balloon on a short knotted string, lit from the top left.
void PaintBalloon(Picture& p) {
    Vec c = p.centre() + Vec{0, 16};
    Shape balloon =
        Union(Circle(c, 92), Polygon({c + Vec{-14, -88}, c + Vec{14, -88}, c + Vec{0, -104}}));
    p.FillOutlined(balloon, berry, berryDeep, 6);
    p.Fill(Polygon({c + Vec{-12, -100}, c + Vec{12, -100}, c + Vec{0, -112}}), berryDeep);
    p.Fill(Capsule(c + Vec{0, -112}, c + Vec{-8, -140}, 5), slate);
    p.Fill(Turn(RoundedBox(c + Vec{-38, 40}, Vec{14, 26}, 14), c + Vec{-38, 40}, -30),
           Colour::Hex(0xF9A0A6));
}

// A hand pump seen from the side: a sky-blue barrel on a foot, the handle pulled up.
void PaintPump(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c + Vec{0, -108}, Vec{70, 10}, 5), mist, mistDeep, 5);
    p.Fill(Capsule(c + Vec{0, 64}, c + Vec{0, 110}, 10), slate);
    p.FillOutlined(Capsule(c + Vec{-46, 112}, c + Vec{46, 112}, 20), coral, coralDeep, 5);
    Shape barrel = RoundedBox(c + Vec{0, -22}, Vec{36, 82}, 12);
    p.FillOutlined(barrel, sky, skyDeep, 6);
    p.Fill(RoundedBox(c + Vec{-16, -22}, Vec{7, 66}, 7), Colour::Hex(0x8FCBF7));
    p.Fill(Arc(c + Vec{70, -40}, 34, 190, 350, 9), ink);
}

// A paper party hat: a coral cone with gold dots and a cream pompom.
void PaintPartyHat(Picture& p) {
    Vec c = p.centre();
    Shape cone = Polygon({c + Vec{-78, -96}, c + Vec{78, -96}, c + Vec{0, 92}});
    p.FillOutlined(cone, coral, coralDeep, 6);
    for (auto at : {Vec{-30, -60}, Vec{26, -44}, Vec{-6, -4}, Vec{4, 48}, Vec{-44, -88}})
        p.Fill(Intersect(Circle(c + at, 11), cone), gold);
    p.FillOutlined(Capsule(c + Vec{-80, -98}, c + Vec{80, -98}, 18), leaf, leafDeep, 4);
    p.FillOutlined(Circle(c + Vec{0, 98}, 20), cream, sand, 4);
}

// A lottery ticket, 2 by 1: a gold card with notched ends and a cream window in the middle,
// where the prize shows once the cover is scratched off.
void PaintTicket(Picture& p) {
    Vec c = p.centre();
    Shape card = Subtract(RoundedBox(c, Vec{244, 116}, 18),
                          Union(Circle(c + Vec{-248, 0}, 30), Circle(c + Vec{248, 0}, 30)));
    p.FillOutlined(card, gold, goldDeep, 6);
    for (double x : {-176.0, 176.0})
        for (int i = 0; i < 5; ++i) p.Fill(Circle(c + Vec{x, -72 + 36.0 * i}, 7), goldLight);
    p.FillOutlined(RoundedBox(c, Vec{116, 96}, 12), cream, sand, 5);
}

// The silver scratch cover: grey over every texel, a lighter sheen in bands and a few sparkles,
// so the whole picture can be scratched off.
void PaintCover(Picture& p) {
    Vec c = p.centre();
    p.Fill(RoundedBox(c, c, 0), mist);
    for (int i = -3; i <= 3; ++i)
        p.Fill(Turn(RoundedBox(c + Vec{64.0 * i, 0}, Vec{12, 200}, 0), c, 30),
               Colour::Hex(0xC6CBD8));
    for (auto at : {Vec{-70, 60}, Vec{58, 84}, Vec{80, -50}, Vec{-40, -72}, Vec{6, 10}})
        p.Fill(Star(c + at, 4, 18, 5, 1), white);
    p.Fill(Subtract(RoundedBox(c, c, 0), RoundedBox(c, c - Vec{6, 6}, 0)), mistDeep);
}

// The cover half scratched away, the star showing through: the scratch level's icon.
void PaintScratchedCover(Picture& p) {
    Vec c = p.centre();
    Shape cover = RoundedBox(c, Vec{100, 100}, 12);
    Shape scratched = Union({Capsule(c + Vec{-60, -10}, c + Vec{50, 40}, 70),
                             Capsule(c + Vec{-40, -50}, c + Vec{60, -10}, 60)});
    p.FillOutlined(Subtract(cover, scratched), mist, mistDeep, 5);
    p.Fill(Intersect(cover, scratched), cream);
    p.FillOutlined(Star(c + Vec{0, -4}, 5, 58, 25, 7), gold, goldDeep, 5);
}

// A snapshot of a red house on a green hill under the sun, in a cream border. `tone` turns each
// colour, so one painting gives the photo and its faded print.
void PaintPhotoIn(Picture& p, Colour (*tone)(Colour)) {
    Vec c = p.centre();
    p.Fill(RoundedBox(c, c, 0), tone(cream));
    Shape view = RoundedBox(c + Vec{0, 8}, Vec{108, 100}, 0);
    p.FillVertical(view, tone(Colour::Hex(0xD8EEFF)), 20, tone(sky), 220);
    p.Fill(Intersect(Circle(c + Vec{62, 70}, 24), view), tone(gold));
    p.Fill(Intersect(Circle(c + Vec{-60, -170}, 170), view), tone(leaf));
    p.Fill(Intersect(Circle(c + Vec{90, -190}, 170), view), tone(leafDeep));
    p.Fill(RoundedBox(c + Vec{-14, -30}, Vec{36, 28}, 2), tone(cream));
    p.Fill(Polygon({c + Vec{-58, -2}, c + Vec{30, -2}, c + Vec{-14, 40}}), tone(berry));
    p.Fill(RoundedBox(c + Vec{-14, -44}, Vec{9, 14}, 2), tone(woodDeep));
    p.Fill(RoundedBox(c + Vec{60, -36}, Vec{5, 26}, 2), tone(woodDeep));
    p.Fill(Circle(c + Vec{60, -2}, 22), tone(leafDeep));
}

Colour AsTaken(Colour c) {
    return c;
}

// Faded: most of the colour gone to a warm grey, and lighter.
Colour Faded(Colour c) {
    double grey = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    auto mix = [grey](double channel, double warm) {
        return 0.25 * channel + 0.75 * (0.55 * grey + 0.45 * warm);
    };
    return {mix(c.r, 0.93), mix(c.g, 0.88), mix(c.b, 0.78), c.a};
}

void PaintPhoto(Picture& p) {
    PaintPhotoIn(p, AsTaken);
}
void PaintFadedPhoto(Picture& p) {
    PaintPhotoIn(p, Faded);
}

// A lilac sponge with holes, for rubbing a colour back.
void PaintSponge(Picture& p) {
    Vec c = p.centre();
    Shape sponge = Turn(RoundedBox(c, Vec{86, 58}, 22), c, 12);
    p.FillOutlined(sponge, lilac, lilacDeep, 6);
    for (auto [at, r] : {std::pair{Vec{-44, 16}, 11.0},
                         {Vec{-8, -22}, 9.0},
                         {Vec{30, 20}, 12.0},
                         {Vec{52, -18}, 8.0},
                         {Vec{-56, -26}, 7.0}})
        p.Fill(Intersect(Circle(c + at, r), sponge), Colour::Hex(0xB7A3F0));
}

// A tall bookcase of three shelves of books, made to stand in front of what it hides.
void PaintBookcase(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c, Vec{96, 122}, 8), wood, woodDeep, 6);
    const Colour spines[] = {berry, sky, leaf, gold, lilac, coral};
    for (int shelf = 0; shelf < 3; ++shelf) {
        double top = c.y + 104 - 74.0 * shelf;
        p.Fill(RoundedBox(Vec{c.x, top - 32}, Vec{82, 32}, 4), woodDeep);
        for (int b = 0; b < 6; ++b) {
            double x = c.x - 68 + 27.0 * b;
            double h = 24 + 4.0 * ((b + shelf) % 3);
            p.FillOutlined(RoundedBox(Vec{x, top - 62 + h}, Vec{10, h}, 3),
                           spines[(b + 2 * shelf) % 6], ink, 3);
        }
    }
}

// A soft shadow thrown down and to the right of a thing standing in the middle.
void PaintShadow(Picture& p) {
    Vec c = p.centre();
    p.Fill(RoundedBox(c + Vec{14, -10}, Vec{104, 114}, 20), ink.WithAlpha(0.35));
}

// A round wall clock at ten past ten.
void PaintClock(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(Circle(c, 110), cream, woodDeep, 10);
    for (int i = 0; i < 12; ++i) p.Fill(Circle(Polar(c, 88, 30.0 * i), i % 3 ? 5 : 9), slate);
    p.Fill(Capsule(c, Polar(c, 56, 150), 14), ink);
    p.Fill(Capsule(c, Polar(c, 80, 30), 9), ink);
    p.Fill(Circle(c, 12), berryDeep);
}

// The ring a touch leaves on the screen for a moment.
void PaintRing(Picture& p) {
    Vec c = p.centre();
    p.Fill(Ring(c, 96, 22), white.WithAlpha(0.85));
    p.Fill(Ring(c, 96, 8), sky);
}

// Fruit for the fruit machine, each on its own.
void PaintApple(Picture& p) {
    Vec c = p.centre() + Vec{0, -10};
    Shape apple = Union(Circle(c + Vec{-38, 0}, 76), Circle(c + Vec{38, 0}, 76));
    p.FillOutlined(apple, berry, berryDeep, 6);
    p.Fill(Capsule(c + Vec{0, 66}, c + Vec{10, 108}, 10), woodDeep);
    p.FillOutlined(Turn(RoundedBox(c + Vec{40, 100}, Vec{30, 12}, 12), c + Vec{40, 100}, 25), leaf,
                   leafDeep, 4);
    p.Fill(Circle(c + Vec{-56, 30}, 16), Colour::Hex(0xFF9AA0));
}

void PaintPear(Picture& p) {
    Vec c = p.centre() + Vec{0, -20};
    Shape pear = Union(Circle(c, 80), Circle(c + Vec{0, 86}, 46));
    p.FillOutlined(pear, Colour::Hex(0xB5D957), leafDeep, 6);
    p.Fill(Capsule(c + Vec{0, 128}, c + Vec{8, 150}, 10), woodDeep);
}

void PaintCherry(Picture& p) {
    Vec c = p.centre();
    p.Fill(Capsule(c + Vec{-50, -40}, c + Vec{10, 96}, 9), leafDeep);
    p.Fill(Capsule(c + Vec{56, -30}, c + Vec{10, 96}, 9), leafDeep);
    for (Vec at : {Vec{-50, -56}, Vec{56, -46}}) {
        p.FillOutlined(Circle(c + at, 52), berry, berryDeep, 6);
        p.Fill(Circle(c + at + Vec{-18, 18}, 12), Colour::Hex(0xFF9AA0));
    }
    p.FillOutlined(Turn(RoundedBox(c + Vec{40, 100}, Vec{32, 12}, 12), c + Vec{40, 100}, 15), leaf,
                   leafDeep, 4);
}

void PaintBanana(Picture& p) {
    Vec c = p.centre();
    Shape banana = Subtract(Circle(c + Vec{0, 40}, 110), Circle(c + Vec{0, 90}, 110));
    p.FillOutlined(Intersect(banana, RoundedBox(c, Vec{112, 120}, 0)), gold, goldDeep, 6);
    p.Fill(Circle(c + Vec{-98, 0}, 9), woodDeep);
    p.Fill(Circle(c + Vec{98, 0}, 9), woodDeep);
}

void PaintGrape(Picture& p) {
    Vec c = p.centre();
    std::vector<Shape> berries;
    for (auto at : {Vec{-48, 40}, Vec{0, 40}, Vec{48, 40}, Vec{-24, -2}, Vec{24, -2}, Vec{0, -44}})
        berries.push_back(Circle(c + at, 30));
    p.FillOutlined(Union(berries), lilac, lilacDeep, 6);
    p.Fill(Capsule(c + Vec{0, 70}, c + Vec{6, 104}, 10), woodDeep);
    p.FillOutlined(RoundedBox(c + Vec{36, 92}, Vec{30, 12}, 12), leaf, leafDeep, 4);
}

// A dark oval the cat stands on.
void PaintBlob(Picture& p) {
    p.Fill(RoundedBox(p.centre(), Vec{110, 40}, 40), ink.WithAlpha(0.3));
}

// A pointed party hat.
void PaintHat(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(Polygon({c + Vec{-80, -90}, c + Vec{80, -90}, c + Vec{0, 100}}), sky, skyDeep,
                   6);
    p.Fill(Capsule(c + Vec{-70, -80}, c + Vec{70, -80}, 16), gold);
    p.FillOutlined(Circle(c + Vec{0, 104}, 20), berry, berryDeep, 4);
}

// A little house with a red roof and a lit window.
void PaintHouse(Picture& p) {
    Vec c = p.centre() + Vec{0, -20};
    p.FillOutlined(RoundedBox(c + Vec{0, -30}, Vec{90, 70}, 6), cream, woodDeep, 6);
    p.FillOutlined(Polygon({c + Vec{-116, 34}, c + Vec{116, 34}, c + Vec{0, 130}}), coral,
                   coralDeep, 6);
    p.FillOutlined(RoundedBox(c + Vec{-36, -46}, Vec{22, 46}, 6), wood, woodDeep, 4);
    p.FillOutlined(RoundedBox(c + Vec{40, -18}, Vec{26, 22}, 4), gold, goldDeep, 4);
}

// The night laid over the scene: a deep blue veil that fades as the lamp comes on.
void PaintDark(Picture& p) {
    p.Fill(RoundedBox(p.centre(), Vec{128, 128}, 0), nightDeep.WithAlpha(0.9));
}

// A street lamp on a post.
void PaintLamp(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c + Vec{0, -40}, Vec{14, 88}, 6), slate, ink, 5);
    p.FillOutlined(
        Polygon({c + Vec{-54, 60}, c + Vec{54, 60}, c + Vec{34, 110}, c + Vec{-34, 110}}), night,
        ink, 5);
    p.FillOutlined(RoundedBox(c + Vec{0, 46}, Vec{40, 16}, 10), goldLight, goldDeep, 4);
    p.FillOutlined(RoundedBox(c + Vec{0, -122}, Vec{46, 8}, 4), slate, ink, 4);
}

// A round push switch on a plate.
void PaintSwitch(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c, Vec{90, 90}, 20), cream, mistDeep, 6);
    p.FillOutlined(Circle(c, 52), berry, berryDeep, 6);
    p.Fill(Circle(c + Vec{-16, 16}, 16), Colour::Hex(0xFF9AA0));
}

// A wooden cart on two wheels.
void PaintCart(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(RoundedBox(c + Vec{0, 10}, Vec{110, 50}, 8), wood, woodDeep, 6);
    for (double x : {-60.0, 60.0}) {
        p.FillOutlined(Circle(c + Vec{x, -54}, 32), slate, ink, 5);
        p.Fill(Circle(c + Vec{x, -54}, 10), mist);
    }
}

// A small grey mouse looking to the right.
void PaintMouse(Picture& p) {
    Vec c = p.centre();
    p.Fill(Capsule(c + Vec{-70, -20}, c + Vec{-118, 30}, 8), berryDeep);
    p.FillOutlined(Union(Circle(c + Vec{-10, -10}, 66), Circle(c + Vec{60, 0}, 40)), mist, mistDeep,
                   6);
    p.FillOutlined(Circle(c + Vec{34, 50}, 28), mist, mistDeep, 5);
    p.Fill(Circle(c + Vec{34, 50}, 14), Colour::Hex(0xFFB3BE));
    p.Fill(Circle(c + Vec{72, 10}, 8), ink);
    p.Fill(Circle(c + Vec{100, -4}, 9), berryDeep);
}

// The arch of a mouse hole at the foot of a wall.
void PaintMouseHole(Picture& p) {
    Vec c = p.centre() + Vec{0, -40};
    Shape arch = Union(Circle(c, 80), RoundedBox(c + Vec{0, -40}, Vec{80, 40}, 0));
    p.FillOutlined(Intersect(arch, RoundedBox(c + Vec{0, 0}, Vec{120, 80}, 0)), nightDeep, woodDeep,
                   8);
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
    return LevelPicture(name, paint, width, height);
}

PictureFile Icon(const char* id, void (*paint)(Picture&), Colour face, Colour deep) {
    return LevelIcon(id, paint, face, deep);
}

}  // namespace

PictureFile LevelPicture(const char* name, void (*paint)(Picture&), int width, int height) {
    return {std::string("levels/") + name + ".png", width, height, std::nullopt, paint};
}

PictureFile LevelIcon(const char* id, void (*paint)(Picture&), Colour face, Colour deep) {
    auto draw = [paint, face, deep](Picture& p) {
        Vec c = p.centre();
        p.FillOutlined(RoundedBox(c, Vec{118, 118}, 44), face, deep, 6);
        p.SetView(c, 0.66);
        paint(p);
        p.SetView(c, 1);
    };
    return {std::string("icons/") + id + ".png", kSize, kSize, std::nullopt, draw};
}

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
        Level("balloon", PaintBalloon),
        Level("pump", PaintPump),
        Level("partyhat", PaintPartyHat),
        Level("ticket", PaintTicket, kSize * 2, kSize),
        Level("cover", PaintCover),
        Level("photo", PaintPhoto),
        Level("photo_faded", PaintFadedPhoto),
        Level("sponge", PaintSponge),
        Level("bookcase", PaintBookcase),
        Level("shadow", PaintShadow),
        Level("clock", PaintClock),
        Level("ring", PaintRing),
        Level("apple", PaintApple),
        Level("pear", PaintPear),
        Level("cherry", PaintCherry),
        Level("banana", PaintBanana),
        Level("grape", PaintGrape),
        Level("blob", PaintBlob),
        Level("hat", PaintHat),
        Level("house", PaintHouse),
        Level("dark", PaintDark),
        Level("street_lamp", PaintLamp),
        Level("switch", PaintSwitch),
        Level("cart", PaintCart),
        Level("mouse", PaintMouse),
        Level("mousehole", PaintMouseHole),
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
        Icon("Level_053", PaintBalloon, leaf, leafDeep),
        Icon("Level_061", PaintScratchedCover, gold, goldDeep),
        Icon("Level_062", PaintPhoto, lilac, lilacDeep),
        Icon("Level_071", PaintCherry, gold, goldDeep),
        Icon("Level_072", PaintCat, leaf, leafDeep),
        Icon("Level_073", PaintLamp, night, nightDeep),
        Icon("Level_074", PaintBookcase, coral, coralDeep),
        Icon("Level_063", PaintPuppetHat, leaf, leafDeep),
        Icon("Level_064", PaintOwlAwake, night, nightDeep),
    };
}

}  // namespace art
