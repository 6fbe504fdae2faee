#pragma once
// Texts keep their rich-text tags (<color=#FF0000>, <b>, <size=40> ...); the desktop drawer and
// the console show the words only. Anything that is not a known tag stays as written, so "a < b"
// reads as it is.

#include <string>
#include <string_view>

namespace engine {

class RichText {
public:
    static std::string StripTags(std::string_view text);
};

}  // namespace engine
