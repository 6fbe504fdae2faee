#pragma once
// A line or block of text. The text is kept exactly as given (UTF-8, rich-text tags such as
// <color=#FF0000>...</color> included); the backend reads the tags when it draws.

#include <memory>
#include <string>

#include "engine/graphics/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
public:
    // Dark grey unless told: white words would vanish on the light panels they mostly sit on.
    static constexpr Color kDefaultColor{0.196f, 0.196f, 0.196f, 1};
    Text() { color = kDefaultColor; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // The look of the glyphs (outline, glow); null for the default.
    std::shared_ptr<Material> fontMaterial;

    void SetText(const std::string& value) { text = value; }

    KW_REFLECT(Text, Graphic, text, fontSize, alignment, richText, fontMaterial, SetText)
};

}  // namespace engine
