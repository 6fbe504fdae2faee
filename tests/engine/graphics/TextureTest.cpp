/*
 * Checks the path of an image from texels in memory to an upload, a PNG file or a sprite. The rule
 * behind most of it is that texel rows run from the bottom up, while image files store the top row
 * first, so encoding and decoding each have to turn the rows over. Writes to a texture gather
 * until Apply, which counts an upload and records the rectangle that changed. Sprites are then
 * measured from a rectangle of a texture, a pivot and a number of pixels per unit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

using namespace engine;

TEST(TextureTest, TexelsAreKeptRowByRowFromTheBottom) {
    Texture2D tex(3, 2);
    EXPECT_EQ(tex.GetPixel(2, 1), Color::clear());
    tex.SetPixel(1, 0, Color::red());
    tex.SetPixel(0, 1, Color::blue());
    std::vector<Color> all = tex.GetPixels();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[1], Color::red());
    EXPECT_EQ(all[3], Color::blue()) << "index = y * width + x";

    // Index 5 is 1 * 3 + 2, the texel (2, 1). The vector is a copy, so the change reaches the
    // texture only through SetPixels.
    all[5] = Color::green();
    tex.SetPixels(all);
    EXPECT_EQ(tex.GetPixel(2, 1), Color::green());

    // One step past each of the four sides. Both axes need their own check: (3, 0) would give
    // index 3, which is a real texel, (0, 1).
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        EXPECT_THROW(tex.GetPixel(x, y), std::out_of_range);
        EXPECT_THROW(tex.SetPixel(x, y, Color::white()), std::out_of_range);
    }
    std::vector<Color> few(5);
    EXPECT_THROW(tex.SetPixels(few), std::invalid_argument);
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
}

TEST(TextureTest, ApplyCountsUploadsAndCanEndReadability) {
    Texture2D tex(2, 2);
    EXPECT_EQ(tex.uploadCount(), 0);
    tex.Apply();
    tex.Apply(false);
    EXPECT_EQ(tex.uploadCount(), 2);
    EXPECT_TRUE(tex.isReadable());
    // The second argument gives up reading and writing from code; the plain calls above left the
    // texture readable.
    tex.Apply(false, true);
    EXPECT_FALSE(tex.isReadable());
    EXPECT_THROW(tex.GetPixel(0, 0), TextureNotReadableException);
    EXPECT_THROW(tex.GetPixels(), TextureNotReadableException);
    EXPECT_THROW(tex.SetPixel(0, 0, Color::white()), TextureNotReadableException);
    EXPECT_EQ(tex.texels().size(), 4u) << "the renderer still has its copy";
}

TEST(TextureTest, PngRoundTripKeepsTheBottomRowFirst) {
    Texture2D tex(2, 2);
    tex.SetPixel(0, 0, Color::red());  // bottom left
    tex.SetPixel(1, 1, Color(0, 0, 1, 0.4f));
    auto path = std::filesystem::temp_directory_path() / "graphics_test_roundtrip.png";
    tex.SavePNG(path.string());
    auto loaded = Texture2D::LoadFile(path.string());
    // The file goes before the checks, so a failed expectation doesn't leave it behind.
    std::filesystem::remove(path);
    EXPECT_EQ(loaded->width(), 2);
    EXPECT_EQ(loaded->GetPixel(0, 0), Color::red());
    // Files hold eight bits a channel, so alpha may be off by up to one step of 1/255.
    EXPECT_NEAR(loaded->GetPixel(1, 1).a, 0.4f, 1.0f / 255);
    EXPECT_EQ(loaded->GetPixel(1, 0), Color::clear());

    auto locked = Texture2D::LoadImage(tex.EncodeToPNG(), "locked", false);
    EXPECT_FALSE(locked->isReadable());
    // The top row of the file comes first: a decoded file's first row is its last texture row.
    std::vector<uint8_t> topRowFirst = {255, 255, 255, 255,
                                        0,   0,   0,   255};  // 1 x 2: white over black
    // A row is one texel of four bytes here, so byte 0 starts the bottom row and byte 4 the top
    // one.
    auto img = ImageCodec::Decode(ImageCodec::EncodePng(1, 2, topRowFirst, true), "strip");
    EXPECT_EQ(img.rgba[0], 0) << "bottom row (black) first";
    EXPECT_EQ(img.rgba[4], 255);
}

TEST(TextureTest, UnreadableFilesFailWithTheirName) {
    std::vector<uint8_t> junk{1, 2, 3, 4};
    // EXPECT_THROW can't look at the message, so the exception is caught by hand. FAIL ends the
    // test if nothing is thrown.
    try {
        Texture2D::LoadImage(junk, "sprites/broken.png");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("sprites/broken.png"), std::string::npos);
    }
    EXPECT_THROW(Texture2D::LoadFile("/no/such/file.png"), std::runtime_error);
}

TEST(SpriteTest, CreateMeasuresRectAndPivot) {
    auto tex = std::make_shared<Texture2D>(256, 128);
    auto s = Sprite::Create(tex, Rect(0, 0, 200, 100), {0.5f, 0.5f}, 100);
    EXPECT_EQ(s->size(), Vector2(2, 1));
    // 2 by 1 units around a centred pivot reach from (-1, -0.5) to (1, 0.5).
    EXPECT_EQ(s->bounds().min(), Vector3(-1, -0.5f, 0));
    // 50 pixels per unit give 4 by 2 units. The pivot is the top left corner, so the sprite spans
    // x 0 to 4 and y -2 to 0, with its centre at (2, -1). The rectangle ends exactly at 256 and
    // 128, which is still inside the texture.
    auto corner = Sprite::Create(tex, Rect(56, 28, 200, 100), {0, 1}, 50);
    EXPECT_EQ(corner->bounds().center, Vector3(2, -1, 0));
    EXPECT_EQ(corner->uvRect(), Rect(56 / 256.0f, 28 / 128.0f, 200 / 256.0f, 100 / 128.0f));

    EXPECT_THROW(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {}), std::invalid_argument);
    // 100 + 200 is 300, past the width of 256.
    EXPECT_THROW(Sprite::Create(tex, Rect(100, 0, 200, 100), {}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(tex, Rect(0, 0, 0, 10), {}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(tex, Rect(0, 0, 10, 10), {}, 0), std::invalid_argument);
    EXPECT_EQ(s->border(), SpriteBorder{});
    EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 10, 10), {}, 100, {4, 0, 6, 10})->border(),
              (SpriteBorder{4, 0, 6, 10}))
        << "borders may meet across the rectangle";
    // A negative border is refused, and so are two facing borders that overlap: 5 + 6 and 8 + 3
    // both exceed the 10 pixels between the sides.
    for (SpriteBorder b :
         {SpriteBorder{-1, 0, 0, 0}, SpriteBorder{5, 0, 6, 0}, SpriteBorder{0, 8, 0, 3}})
        EXPECT_THROW(Sprite::Create(tex, Rect(0, 0, 10, 10), {}, 100, b), std::invalid_argument);
}

// A rectangle written from a whole array leaves the texture as the whole array would when the
// rest already matches, and each upload names what was written since the one before.
TEST(TextureTest, RectangleWritesAndTheUploadOfOnlyTheChange) {
    Texture2D tex(4, 3);
    std::vector<Color> whole = tex.GetPixels();
    whole[1 * 4 + 2] = Color::red();   // (2, 1)
    whole[2 * 4 + 3] = Color::blue();  // (3, 2)
    // The array is indexed by the texture's width, not the rectangle's. Columns 2 to 3 of rows 1
    // to 2 are copied, which takes in both changed entries, 6 and 11.
    tex.SetPixels({2, 1, 2, 2}, whole);
    EXPECT_EQ(tex.GetPixels(), whole);

    tex.Apply();
    EXPECT_EQ(tex.uploadRect(), (TexelRect{0, 0, 4, 3})) << "the first upload is everything";
    tex.SetPixels({1, 0, 1, 1}, whole);
    tex.SetPixel(3, 2, Color::green());
    tex.Apply();
    // The smallest rectangle around (1, 0) and (3, 2) is 3 by 3 from (1, 0), so it also covers
    // texels nobody wrote.
    EXPECT_EQ(tex.uploadRect(), (TexelRect{1, 0, 3, 3})) << "both writes since the last upload";
    tex.Apply();
    EXPECT_TRUE(tex.uploadRect().empty()) << "nothing written in between";
    // With a width of 0 the height of 5 doesn't matter, though the texture has only 3 rows.
    tex.SetPixels({0, 0, 0, 5}, whole);
    tex.Apply();
    EXPECT_TRUE(tex.uploadRect().empty()) << "an empty rectangle writes nothing";

    for (TexelRect out : {TexelRect{3, 0, 2, 1}, TexelRect{0, 2, 1, 2}, TexelRect{-1, 0, 1, 1}})
        EXPECT_THROW(tex.SetPixels(out, whole), std::out_of_range);
    std::vector<Color> few(5);
    // The array must cover the whole texture, 12 texels, even when a single one is copied.
    EXPECT_THROW(tex.SetPixels({0, 0, 1, 1}, few), std::invalid_argument);
}
