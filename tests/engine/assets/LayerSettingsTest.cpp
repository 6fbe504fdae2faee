/*
 * Reads layer settings once from the real settings file and many times from short texts. The first
 * test goes through an AssetDatabase made without an engine. The second passes text straight to
 * LayerSettingsFromText and compares the whole error message.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/LayerSettings.h"

namespace engine {
namespace {

TEST(LayerSettings, TheShippedFileReads) {
    AssetDatabase assets(std::string("assets"));  // tests run from the source folder
    LayerSettings layers = ReadLayerSettings(assets, "settings/layers.json");
    ASSERT_FALSE(layers.physics.empty());
    EXPECT_EQ(layers.physics[1], (std::pair<std::string, int>("Tap", 7)));
    EXPECT_EQ(layers.sorting, (std::vector<std::string>{"Default", "Interactable"}));
}

TEST(LayerSettings, BadFilesNameTheFileAndThePathInIt) {
    // Each row breaks one rule, and its message starts with the path of the offending value. With
    // Tap and Hold both at 7, Tap is accepted and the error lands on Hold, the second user of the
    // number. The value 32 is the first one past the range 0 to 31. An empty name leaves nothing
    // after the dot, hence "physics.:".
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"sorting": ["Default"]})", "missing member \"physics\""},
        {R"({"physics": {}})", "missing member \"sorting\""},
        {R"([])", "expected an object"},
        {R"({"physics": {"Tap": "7"}, "sorting": ["Default"]})",
         "physics.Tap: expected an integer"},
        {R"({"physics": {"Tap": 32}, "sorting": ["Default"]})", "physics.Tap: a layer is 0 to 31"},
        {R"({"physics": {"Tap": 7, "Hold": 7}, "sorting": ["Default"]})",
         "physics.Hold: layer 7 is named twice"},
        {R"({"physics": {"": 7}, "sorting": ["Default"]})",
         "physics.: a layer name cannot be empty"},
        {R"({"physics": [], "sorting": ["Default"]})", "physics: expected an object"},
        {R"({"physics": {}, "sorting": ["Front"]})",
         "sorting[0]: the first sorting layer is \"Default\""},
        {R"({"physics": {}, "sorting": []})", "sorting: the first sorting layer is \"Default\""},
        {R"({"physics": {}, "sorting": ["Default", 3]})", "sorting[1]: expected a string"},
        {R"({"physics": {}, "sorting": ["Default", "A", "A"]})",
         "sorting[2]: the sorting layer A is listed twice"},
        {R"({"physics": {}, "sorting": ["Default"], "tags": []})",
         "tags: unknown member (physics, sorting)"},
        {R"({"physics": {"Tap": 1e999}, "sorting": ["Default"]})",
         "physics.Tap: not valid JSON: [json.exception.out_of_range.406] number overflow parsing "
         "'1e999'"},
    };
    for (const Case& c : cases) {
        try {
            LayerSettingsFromText(c.text, "settings/layers.json");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AssetError& e) {
            // The match is exact, so a row has to give the parser's text in full too. The number
            // 1e999 overflows while the text is being parsed, before a layer range could be
            // checked, and still gets the path physics.Tap.
            EXPECT_EQ(std::string(e.what()), std::string("settings/layers.json: ") + c.message);
        }
    }
}

}  // namespace
}  // namespace engine
