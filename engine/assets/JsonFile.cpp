/*
 * Parses JSON text into a document, and turns a syntax error into a failure that names the file
 * and the place inside it.
 */
#include "engine/assets/JsonFile.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/ReadContext.h"
#include "engine/data/Json.h"

namespace engine {

Json ParseJsonText(std::string_view text, const std::string& file) {
    JsonSyntaxError error;
    if (auto doc = TryParseJson(text, error)) return std::move(*doc);
    ReadContext ctx(file, nullptr);
    // The scopes must stay open until Fail runs; one local to the loop body would close too early.
    // An error inside a[2] holds two: a, then 2.
    std::vector<std::unique_ptr<ReadContext::Scope>> scopes;
    for (const auto& step : error.place)
        scopes.emplace_back(
            new ReadContext::Scope(step.isIndex ? ctx.Index(step.index) : ctx.Member(step.member)));
    ctx.Fail("not valid JSON: " + error.problem);
}

Json ParseJsonFile(const std::string& fullPath) {
    return ParseJsonText(ReadAssetFile(fullPath), fullPath);
}

}  // namespace engine
