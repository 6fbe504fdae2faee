/*
 * Reads the layer settings document, an object with exactly the members "physics" and "sorting",
 * both required. Text or a file is parsed first, then Read hands the two members to their own
 * readers, which append to one LayerSettings. The first broken rule ends the reading through
 * ctx.Fail, so a partly filled result is not returned.
 */
#include "engine/assets/LayerSettings.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/JsonFile.h"

namespace engine {

namespace {

void ReadPhysics(const Json& v, LayerSettings& out, ReadContext& ctx) {
    fieldio::ExpectObject(v, ctx);
    // Catches two names sharing a number: {"A": 3, "B": 3} fails at the second one.
    std::set<int> named;
    for (auto it = v.begin(); it != v.end(); ++it) {
        auto scope = ctx.Member(it.key());
        if (it.key().empty()) ctx.Fail("a layer name cannot be empty");
        int layer = fieldio::ReadInt(it.value(), ctx);
        if (layer < 0 || layer > 31) ctx.Fail("a layer is 0 to 31");
        if (!named.insert(layer).second)
            ctx.Fail("layer " + std::to_string(layer) + " is named twice");
        out.physics.emplace_back(it.key(), layer);
    }
}

void ReadSorting(const Json& v, LayerSettings& out, ReadContext& ctx) {
    size_t n = fieldio::ArraySize(v, ctx);
    std::set<std::string, std::less<>> names;
    // File order is kept in the sorting list, so a layer's index in the array is its index there.
    for (size_t i = 0; i < n; ++i) {
        auto scope = ctx.Index(i);
        std::string name = fieldio::ReadString(fieldio::ArrayItem(v, i), ctx);
        if (name.empty()) ctx.Fail("a sorting layer name cannot be empty");
        if (i == 0 && name != "Default") ctx.Fail("the first sorting layer is \"Default\"");
        if (!names.insert(name).second) ctx.Fail("the sorting layer " + name + " is listed twice");
        out.sorting.push_back(std::move(name));
    }
    // An empty array skips the loop and its check of the first name, so the rule is applied here.
    if (n == 0) ctx.Fail("the first sorting layer is \"Default\"");
}

LayerSettings Read(const Json& doc, ReadContext& ctx) {
    fieldio::ExpectObject(doc, ctx);
    LayerSettings out;
    // Flags record that a member was present, since an empty "physics" object is accepted and
    // leaves its list empty.
    bool physics = false, sorting = false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto scope = ctx.Member(it.key());
        if (it.key() == "physics") {
            ReadPhysics(it.value(), out, ctx);
            physics = true;
        } else if (it.key() == "sorting") {
            ReadSorting(it.value(), out, ctx);
            sorting = true;
        } else {
            ctx.Fail("unknown member (physics, sorting)");
        }
    }
    if (!physics) ctx.Fail("missing member \"physics\"");
    if (!sorting) ctx.Fail("missing member \"sorting\"");
    return out;
}

}  // namespace

LayerSettings LayerSettingsFromText(std::string_view text, const std::string& file) {
    Json doc = ParseJsonText(text, file);
    ReadContext ctx(file, nullptr);
    return Read(doc, ctx);
}

LayerSettings ReadLayerSettings(const AssetDatabase& assets, const std::string& path) {
    // The full path serves both to open the file and to name it in errors.
    std::string file = assets.FullPath(path);
    Json doc = ParseJsonFile(file);
    ReadContext ctx(file, nullptr);
    return Read(doc, ctx);
}

}  // namespace engine
