#pragma once
// Physics layers in level files: a layer by its number or its name ("Tap"), and a mask as the
// integer of its bits (bit n for layer n) or a list of layer names (["Tap", "Hold"]). Names are
// those of the layer table the game sets at start-up.

#include "engine/assets/FieldCodec.h"
#include "engine/physics2d/LayerMask.h"

namespace LayerField {
int ReadLayer(const engine::Json& j, engine::ReadContext& ctx);
}  // namespace LayerField

template <>
struct engine::FieldCodec<engine::LayerMask> {
    static void Read(engine::LayerMask& mask, const engine::Json& j, engine::ReadContext& ctx);
};
