#pragma once
// A physics layer mask in a level file: the integer of its bits (bit n for layer n), as the
// layer of an object is written by its number.

#include "engine/assets/FieldCodec.h"
#include "engine/physics2d/LayerMask.h"

template <>
struct engine::FieldCodec<engine::LayerMask> {
    static void Read(engine::LayerMask& mask, const engine::Json& j, engine::ReadContext& ctx) {
        mask = engine::LayerMask(engine::fieldio::ReadInt(j, ctx));
    }
};
