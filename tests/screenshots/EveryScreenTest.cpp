// The pictures `make screenshots` takes with scripts/screenshots.sh, every level in play and every
// page (a spread of the levels under the sanitizers, where each takes longer): each is something
// drawn, not a window of one colour. The settings page they show carries the version the program
// reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/ImageCodec.h"

namespace {

namespace fs = std::filesystem;

#ifdef KNOTWISE_SANITIZE
// Every seventh level: each kind of gesture still turns up among them.
constexpr int kEveryNthLevel = 7;
#else
constexpr int kEveryNthLevel = 1;
#endif

// The output of a shell command, or "" when it fails.
std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    return pclose(pipe) == 0 ? out : "";
}

// The share of the picture's pixels that have its commonest colour.
double CommonestShare(const engine::Rgba8Image& image) {
    std::map<unsigned, size_t> counts;
    size_t most = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        unsigned rgb = image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2];
        most = std::max(most, ++counts[rgb]);
    }
    return image.rgba.empty() ? 1.0 : static_cast<double>(most) / (image.rgba.size() / 4);
}

// The words of the element drawn last whose path ends with `pathEnd` in a layout the screenshot
// mode wrote.
std::string Text(const fs::path& layout, const std::string& pathEnd) {
    std::ifstream in(layout);
    if (!in) return "(no layout at " + layout.string() + ")";
    std::string found = "(nothing drawn at " + pathEnd + ")";
    for (const nlohmann::json& e : nlohmann::json::parse(in))
        if (e["path"].get_ref<const std::string&>().ends_with(pathEnd)) found = e.value("text", "");
    return found;
}

}  // namespace

TEST(EveryScreen, EachPictureShowsMoreThanOneColour) {
    const fs::path out = fs::path(KNOTWISE_SCRATCH) / "every-screen";
    fs::remove_all(out);
    fs::create_directories(out);
    std::istringstream listed(Output("scripts/screenshots.sh --list"));
    std::vector<std::string> names;
    int levels = 0;
    for (std::string name; std::getline(listed, name);) {
        if (name.starts_with("levels/") && levels++ % kEveryNthLevel != 0) continue;
        names.push_back(name);
    }
    ASSERT_GT(levels, 0);
    ASSERT_NE(std::find(names.begin(), names.end(), "pages/UIPageSetting"), names.end());

    std::string command = "scripts/screenshots.sh -j 2 --assets \"" KNOTWISE_ASSETS
                          "\" \"" KNOTWISE_EXE "\" \"" +
                          out.string() + "\"";
    for (const std::string& name : names) command += " " + name;
    const std::string log = (out / "screenshots.log").string();
    command += " > \"" + log + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n(its output in " << log << ")";

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path png = out / (name + ".png");
        ASSERT_TRUE(fs::exists(png));
        engine::Rgba8Image image = engine::ImageCodec::DecodeFile(png.string());
        EXPECT_GT(image.width, 0);
        // A level's sky, the commonest colour of any, takes under three quarters of its picture.
        EXPECT_LT(CommonestShare(image), 0.9) << "a picture of almost one colour";
    }

    std::string version = Output("\"" KNOTWISE_EXE "\" --version");
    ASSERT_TRUE(version.starts_with("knotwise ")) << version;
    version = version.substr(9, version.find('\n') - 9);
    for (const char* page : {"UIPageSetting", "UIPagePause"})
        EXPECT_EQ("Version " + version, Text(out / ("runs/pages_" + std::string(page) + ".json"),
                                             std::string(page) + "/Panel/Version"));
}
