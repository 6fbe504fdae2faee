/*
 * Shared colour constants, each built from a 0xRRGGBB literal by Colour::Hex. They are inline, so
 * sources that include the header share one object per name, and changing a value here recolours
 * whatever is painted with it. Hex is not constexpr, so none of them can stand in a constant
 * expression.
 */
#pragma once
// The few colours every picture is painted from: each hue has a face and a deeper tone for its
// lip, outline or shadow.

#include "tools/art/Picture.h"

namespace art::palette {

inline const Colour white = Colour::Hex(0xFFFFFF);
inline const Colour ink = Colour::Hex(0x3B3F5C);
inline const Colour cream = Colour::Hex(0xFFF7EA), sand = Colour::Hex(0xE8D8BF);
inline const Colour night = Colour::Hex(0x434B70), nightDeep = Colour::Hex(0x2E3452);
inline const Colour mist = Colour::Hex(0xB3B9CA), mistDeep = Colour::Hex(0x8A91A8);
inline const Colour slate = Colour::Hex(0x646A84);
// Hex divides each byte by 255: coral becomes r 1, g 138 / 255 = 0.54, b 92 / 255 = 0.36, with
// alpha left at 1.
inline const Colour coral = Colour::Hex(0xFF8A5C), coralDeep = Colour::Hex(0xD9633B);
inline const Colour leaf = Colour::Hex(0x58C48C), leafDeep = Colour::Hex(0x379A6A);
inline const Colour sky = Colour::Hex(0x5AAEF2), skyDeep = Colour::Hex(0x3A85C8);
inline const Colour lilac = Colour::Hex(0x9C82E8), lilacDeep = Colour::Hex(0x7760C4);
inline const Colour berry = Colour::Hex(0xF2606A), berryDeep = Colour::Hex(0xC4434F);
inline const Colour gold = Colour::Hex(0xFFC93C), goldDeep = Colour::Hex(0xE8961C);
inline const Colour goldLight = Colour::Hex(0xFFDF7A);
inline const Colour wood = Colour::Hex(0xC58251), woodDeep = Colour::Hex(0x8F5634);
inline const Colour moon = Colour::Hex(0xFFE9A8), moonDeep = Colour::Hex(0xE0B35E);
inline const Colour pageTop = Colour::Hex(0xBFE3FF), pageBottom = Colour::Hex(0xFFF1DE);

}  // namespace art::palette
