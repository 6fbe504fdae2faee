/*
 * Turns JSON values into layer numbers and layer masks, reporting bad input through the read
 * context. The mask reader hands each list entry to the single-layer reader and gathers the
 * results as bits.
 */
#include "game/core/LayerMaskField.h"

#include <nlohmann/json.hpp>
#include <string>

int LayerField::ReadLayer(const engine::Json& j, engine::ReadContext& ctx) {
    if (const std::string* name = engine::fieldio::StringOrNull(j)) {
        int layer = engine::LayerMask::NameToLayer(*name);
        if (layer < 0) ctx.Fail("no physics layer is named \"" + *name + "\"");
        return layer;
    }
    int layer = engine::fieldio::ReadInt(j, ctx);
    if (layer < 0 || layer >= engine::LayerMask::kLayerCount) ctx.Fail("a layer is 0 to 31");
    return layer;
}

void engine::FieldCodec<engine::LayerMask>::Read(engine::LayerMask& mask, const engine::Json& j,
                                                 engine::ReadContext& ctx) {
    if (!j.is_array()) {
        mask = engine::LayerMask(engine::fieldio::ReadInt(j, ctx));
        return;
    }
    int bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.Index(i);
        const engine::Json& item = j[i];
        if (!item.is_string()) ctx.Fail("expected the name of a physics layer");
        // Names of layers 0 and 3 give 1 | 8 = 9. A repeated name sets the same bit again, and an
        // empty list leaves the mask at 0.
        bits |= 1 << LayerField::ReadLayer(item, ctx);
    }
    mask = engine::LayerMask(bits);
}
