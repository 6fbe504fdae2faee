#pragma once

#include <string>
#include <vector>

#include "game/core/Hint.h"

// Hints as lines of text, shown on the hint page one at a time and all together on the answer
// page. Level nodes remove lines that are no longer useful by their index.
class ListHint : public Hint {
public:
    ListHint() { removedHintIds.reserve(10); }

    // Every hint, one per line; the level player puts the localized text here.
    std::string hintText;
    // hintText cut at each line feed; empty lines stay lines.
    std::vector<std::string> hints;
    // In the order removed; repeats allowed.
    std::vector<int> removedHintIds;

    void Init() override;
    // No check of range or repeats: an index that does not exist has no effect.
    void RemoveHint(int index) override;
    void SetText(std::string text);
    // The first line not removed (the empty text when none is left) on the hint page.
    void GetNextHint() override;
    // Every line, removed ones too, numbered from 1, on the answer page.
    void GetAnswer() override;

    // What GetNextHint and GetAnswer show.
    std::string NextHintText() const;
    std::string AnswerText() const;

    KW_REFLECT(ListHint, Hint, hintText, RemoveHint, SetText)
};
