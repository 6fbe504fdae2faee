// The things the scene levels show: a bus stop and its buses, a farm at dawn, a frog's pond.
#include "tools/art/Palette.h"
#include "tools/art/Pictures.h"

namespace art {

namespace {

using namespace palette;

// Side of the square pictures here. The offsets below are plain pixels chosen for it, with y
// pointing up, so changing it does not rescale the drawings.
constexpr int kSize = 256;

void PaintBusStop(Picture& p) {
    Vec c = p.centre();
    // The pole spans y 0 to 136 and is painted first, so the board, which starts at 114, hides its
    // top.
    p.FillOutlined(RoundedBox(Vec{c.x, c.y - 60}, Vec{9, 68}, 4), mist, mistDeep, 4);
    p.FillOutlined(RoundedBox(Vec{c.x, c.y - 124}, Vec{34, 6}, 3), mist, mistDeep, 3);
    // The sign: a night-blue board for the seconds, under a round stop disc.
    p.FillOutlined(RoundedBox(Vec{c.x, c.y + 26}, Vec{62, 40}, 12), night, nightDeep, 6);
    // The disc's outline ends at 220 + 30 + 5 = 255, one pixel short of the picture's top.
    p.FillOutlined(Circle(Vec{c.x, c.y + 92}, 30), berry, berryDeep, 5);
    p.Fill(RoundedBox(Vec{c.x, c.y + 92}, Vec{18, 5}, 2), white);
}

// Both buses share this drawing and differ only in the two tones. Later shapes cover earlier ones,
// so the order of the fills matters.
void PaintBus(Picture& p, Colour face, Colour deep) {
    Vec c = p.centre();
    Shape body = RoundedBox(Vec{c.x, c.y + 8}, Vec{118, 62}, 22);
    // Wheels go down before the body, which hides their upper part.
    for (double x : {c.x - 70, c.x + 70}) p.FillOutlined(Circle(Vec{x, c.y - 56}, 22), ink, ink, 1);
    p.FillOutlined(body, face, deep, 6);
    // The band is as wide as the body but has square ends. They stick out a little past the body's
    // rounded lower corners, yet stay within the 6 pixel outline of the same colour, so they don't
    // show.
    p.Fill(RoundedBox(Vec{c.x, c.y - 36}, Vec{118, 8}, 0), deep);
    // Window centres fall at x 50, 98, 146 and 194. The last pane ends at 212 while the body runs
    // to 246, leaving more room on the right, where the lamp sits.
    for (int i = 0; i < 4; ++i)
        p.FillOutlined(RoundedBox(Vec{c.x - 78 + 48.0 * i, c.y + 26}, Vec{18, 18}, 6), pageTop,
                       deep, 3);
    // Hubs come after the body, since they reach up over its lower edge.
    for (double x : {c.x - 70, c.x + 70}) p.Fill(Circle(Vec{x, c.y - 56}, 9), mist);
    p.Fill(Circle(Vec{c.x + 110, c.y - 14}, 7), goldLight);
}

// Level takes a function of the picture alone, so each colour of bus needs its own wrapper.
void PaintBusGreen(Picture& p) {
    PaintBus(p, leaf, leafDeep);
}

void PaintBusRed(Picture& p) {
    PaintBus(p, berry, berryDeep);
}

// The night sky as a tall panel with a few stars, faded away at dawn.
void PaintNight(Picture& p) {
    Vec c = p.centre();
    // Half sizes 64 and 128 fill the 128 x 256 picture exactly; pixel centres at the border lie
    // half a pixel inside, so the panel has no soft rim.
    p.Fill(RoundedBox(c, Vec{64, 128}, 0), nightDeep);
    // The first entry names std::pair so that the type of the bare braces after it can be deduced.
    // The number is a base size: 3.0 gives a star of outer radius 5.4 and inner radius 2.4.
    for (auto [at, r] : {std::pair{Vec{-40, 96}, 3.0},
                         {Vec{22, 112}, 2.2},
                         {Vec{44, 52}, 3.0},
                         {Vec{-18, 26}, 2.2},
                         {Vec{-48, -18}, 2.6},
                         {Vec{32, -60}, 2.6},
                         {Vec{6, 78}, 1.8},
                         {Vec{-30, 60}, 1.8}})
        p.Fill(Star(c + at, 5, r * 1.8, r * 0.8, 0.5), moon);
}

void PaintWindmill(Picture& p) {
    Vec c = p.centre();
    Shape tower =
        Polygon({c + Vec{-56, -124}, c + Vec{56, -124}, c + Vec{30, 90}, c + Vec{-30, 90}});
    p.FillOutlined(tower, cream, sand, 6);
    // The door's foot is at 32 - 28 = 4, level with the foot of the tower.
    p.FillOutlined(RoundedBox(c + Vec{0, -96}, Vec{18, 28}, 8), wood, woodDeep, 4);
    p.FillOutlined(Circle(c + Vec{0, 20}, 14), pageTop, skyDeep, 3);
}

void PaintSails(Picture& p) {
    Vec c = p.centre();
    std::vector<Shape> sails;
    // Each blade starts upright and is turned about the picture's centre to a diagonal, 45, 135,
    // 225 and 315 degrees.
    for (int i = 0; i < 4; ++i)
        sails.push_back(Turn(RoundedBox(c + Vec{0, 66}, Vec{20, 56}, 6), c, 45 + 90.0 * i));
    // One union gets one outline, with no lines where blades overlap. They leave a square gap at
    // the middle whose corners are about 14 from the centre, which the hub of radius 16 covers.
    p.FillOutlined(Union(sails), coral, coralDeep, 5);
    p.FillOutlined(Circle(c, 16), wood, woodDeep, 4);
}

void PaintFlower(Picture& p) {
    Vec c = p.centre() + Vec{0, 20};
    // The stem begins under the lowest petal, which is painted later and hides its top end.
    p.FillOutlined(Capsule(c + Vec{0, -40}, c + Vec{0, -120}, 14), leaf, leafDeep, 3);
    std::vector<Shape> petals;
    // Six centres at radius 52 are also 52 apart, so circles of radius 38 overlap into one ring.
    // Its hole, 14 in radius, is covered by the gold disc.
    for (int i = 0; i < 6; ++i) petals.push_back(Circle(Polar(c, 52, 90 + 60.0 * i), 38));
    p.FillOutlined(Union(petals), berry, berryDeep, 5);
    p.FillOutlined(Circle(c, 32), gold, goldDeep, 4);
}

void PaintBird(Picture& p) {
    Vec c = p.centre();
    p.FillOutlined(Union(Circle(c, 62), Circle(c + Vec{52, 40}, 36)), sky, skyDeep, 6);
    p.FillOutlined(Polygon({c + Vec{84, 48}, c + Vec{122, 36}, c + Vec{86, 26}}), gold, goldDeep,
                   3);
    p.Fill(Circle(c + Vec{62, 50}, 8), ink);
    // The wing turns about the body's centre, not its own, so it moves as well: its centre goes
    // from (-20, 10) to about (-22, 1).
    p.FillOutlined(Turn(RoundedBox(c + Vec{-20, 10}, Vec{50, 22}, 20), c, 25), pageTop, skyDeep, 4);
}

void PaintRooster(Picture& p) {
    Vec c = p.centre() + Vec{0, -10};
    // Tail feathers behind the body.
    std::vector<Shape> tail;
    // The feathers share the root at (-50, 0) and fan clockwise by 0, 20 and 40 degrees, the last
    // standing almost upright.
    for (int i = 0; i < 3; ++i)
        tail.push_back(
            Turn(Capsule(c + Vec{-50, 0}, c + Vec{-110, 70}, 26), c + Vec{-50, 0}, -20.0 * i));
    p.FillOutlined(Union(tail), leaf, leafDeep, 5);
    for (double x : {-20.0, 20.0})
        p.FillOutlined(Capsule(c + Vec{x, -60}, c + Vec{x, -112}, 10), gold, goldDeep, 3);
    // Body and head are one union, so no outline separates them; this fill also hides the feather
    // roots and the tops of the legs.
    p.FillOutlined(Union(Circle(c, 66), Circle(c + Vec{50, 62}, 40)), cream, sand, 6);
    p.FillOutlined(Union({Circle(c + Vec{40, 108}, 14), Circle(c + Vec{58, 112}, 14),
                          Circle(c + Vec{74, 102}, 12)}),
                   berry, berryDeep, 4);
    p.FillOutlined(Polygon({c + Vec{84, 70}, c + Vec{120, 58}, c + Vec{84, 48}}), gold, goldDeep,
                   3);
    p.Fill(Circle(c + Vec{82, 38}, 10), berry);
    p.Fill(Circle(c + Vec{62, 72}, 8), ink);
}

void PaintPond(Picture& p) {
    Vec c = p.centre();
    // 118 plus the outline of 8 leaves 2 clear pixels on each side.
    p.FillOutlined(RoundedBox(c, Vec{118, 118}, 60), sky, skyDeep, 8);
    p.Fill(Arc(c + Vec{-30, 40}, 46, 100, 170, 6), pageTop);
    p.Fill(Arc(c + Vec{40, -50}, 30, 280, 350, 5), pageTop);
}

void PaintStone(Picture& p) {
    Vec c = p.centre();
    Shape stone = RoundedBox(c + Vec{0, -4}, Vec{112, 70}, 60);
    p.FillOutlined(stone, mist, mistDeep, 7);
    // Intersecting with the stone shrunk by 10 keeps the highlight at least that far inside the
    // rim, however its own box is placed.
    p.Fill(Intersect(RoundedBox(c + Vec{-14, 20}, Vec{80, 36}, 34), Grow(stone, -10)),
           Colour::Hex(0xCDD2DF));
}

void PaintFrog(Picture& p) {
    Vec c = p.centre() + Vec{0, -12};
    // The eye bumps belong to the body's union, so the outline runs round the whole silhouette.
    Shape body = Union({RoundedBox(c, Vec{92, 70}, 60), Circle(c + Vec{-48, 62}, 34),
                        Circle(c + Vec{48, 62}, 34)});
    p.FillOutlined(body, leaf, leafDeep, 6);
    for (double x : {-48.0, 48.0}) {
        p.Fill(Circle(c + Vec{x, 64}, 20), white);
        p.Fill(Circle(c + Vec{x, 62}, 10), ink);
    }
    // From 205 to 335 degrees the arc is centred on 270, straight down, which makes it a smile.
    p.Fill(Arc(c + Vec{0, 10}, 44, 205, 335, 7), leafDeep);
    for (double x : {-40.0, 40.0}) p.Fill(Circle(c + Vec{x, 0}, 10), Colour::Hex(0xF59AA0));
}

PictureFile Level(const char* name, void (*paint)(Picture&)) {
    return {std::string("levels/") + name + ".png", kSize, kSize, std::nullopt, paint};
}

}  // namespace

// The night panel is listed in full because it is half as wide as Level makes its pictures, and
// PaintNight relies on that width.
std::vector<PictureFile> ScenePictures() {
    return {
        Level("bus_stop", PaintBusStop),
        Level("bus_green", PaintBusGreen),
        Level("bus_red", PaintBusRed),
        {"levels/night.png", kSize / 2, kSize, std::nullopt, PaintNight},
        Level("windmill", PaintWindmill),
        Level("sails", PaintSails),
        Level("flower", PaintFlower),
        Level("bird", PaintBird),
        Level("rooster", PaintRooster),
        Level("pond", PaintPond),
        Level("stone", PaintStone),
        Level("frog", PaintFrog),
    };
}

}  // namespace art
