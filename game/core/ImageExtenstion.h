#pragma once

#include "engine/ui/Image.h"

class ImageExtenstion {
public:
    // Sets the image colour's alpha, keeping red, green and blue.
    static void SetAlpha(engine::Image* image, float alpha) {
        engine::Color c = image->color;
        c.a = alpha;
        image->color = c;
    }
};
