/*
 * Checks that reading a file into a string or a byte vector gives back exactly the bytes on disk,
 * and that a failed read returns false and leaves the string empty. Each test works in its own
 * temporary folder, made before it and removed with its contents after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/WholeFile.h"

namespace engine {
namespace {

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "whole-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so dir can be taken from pattern only after
        // this call.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const char* name, const std::string& bytes) {
        std::string path = (dir / name).string();
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // out before a test reads the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(WholeFileTest, ReadsEveryByteOrSaysItCannot) {
    // 3145735 bytes, so the last block is a partial one for any power-of-two buffer above one
    // byte. The pattern below repeats every 251 bytes, which makes a block read twice or out of
    // place show up.
    std::string big(3 * 1024 * 1024 + 7, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    for (const std::string& bytes :
         {std::string(), std::string("a"), std::string("x\0y", 3), big}) {
        std::string path = Write("f", bytes);
        std::string text = "stale";
        ASSERT_TRUE(ReadWholeFile(path, text));
        EXPECT_EQ(text, bytes);
        std::vector<unsigned char> raw{1, 2};
        ASSERT_TRUE(ReadWholeFile(path, raw));
        EXPECT_EQ(std::string(raw.begin(), raw.end()), bytes);
    }
    std::string text = "stale";
    EXPECT_FALSE(ReadWholeFile((dir / "missing").string(), text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(ReadWholeFile(dir.string(), text));  // a folder is no file
    EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace engine
