#pragma once
// The reader behind ParseJson for the texts the game reads (level, scene and saved files): one
// pass over the bytes in memory, strings copied a run at a time, numbers read in place. It gives
// exactly the document the library's parser gives, a repeated name included (the last value, in
// the first one's place). It declines what it does not take (returns false; `out` is then left
// in no particular state): every text that is not JSON, and a few rare forms that are (a
// byte-order mark, nesting deeper than it recurses, a number a double does not hold exactly as
// the library reads it). The caller then reads with the library's parser, which gives the
// document or words the error, as it always did.

#include <string_view>

#include "engine/data/JsonWriter.h"

namespace engine::json_detail {

bool ReadJsonQuickly(std::string_view text, Json& out);

}  // namespace engine::json_detail
