/*
 * Covers locating the parts of a JSON text by byte offset and editing that text in place.
 * ReadJsonSpans gives a tree of spans pointing into the original string, and TextEdits collects
 * replacements and inserts at such offsets and applies them in one go. Text outside the edits
 * therefore keeps its exact spelling and spacing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/data/JsonError.h"
#include "engine/data/JsonSpans.h"

using engine::JsonSpan;

namespace {

// The end offset is one past the last byte, so end minus begin is the length.
std::string TextOf(const std::string& text, const JsonSpan& span) {
    return text.substr(span.begin, span.end - span.begin);
}

}  // namespace

TEST(JsonSpansTest, EveryValueAndKeyIsFoundWhereTheTextHasIt) {
    const std::string text =
        "{ \"a\\\"b\" : [1.5e3, -2, true, null, \"x\\\\\"],\n  \"k\":{\"\\u00e9\": {}}, \"e\": "
        "[]}\n";
    JsonSpan doc = engine::ReadJsonSpans(text);
    ASSERT_EQ(doc.kind, JsonSpan::Kind::Object);
    ASSERT_EQ(doc.children.size(), 3u);
    const JsonSpan& list = doc.children[0];
    EXPECT_EQ(list.key, "a\"b");
    // The key itself is unescaped, but its offsets cover the text as written, with both quotes and
    // the backslash.
    EXPECT_EQ(text.substr(list.keyBegin, list.keyEnd - list.keyBegin), "\"a\\\"b\"");
    ASSERT_EQ(list.children.size(), 5u);
    EXPECT_EQ(TextOf(text, list.children[0]), "1.5e3");
    EXPECT_EQ(TextOf(text, list.children[1]), "-2");
    EXPECT_EQ(TextOf(text, list.children[3]), "null");
    EXPECT_EQ(TextOf(text, list.children[4]), "\"x\\\\\"");
    EXPECT_EQ(list.children[4].Start(), list.children[4].begin) << "an item has no key";
    ASSERT_NE(doc.Member("k"), nullptr);
    EXPECT_EQ(doc.Member("k")->children[0].key, "\xc3\xa9");
    EXPECT_EQ(TextOf(text, *doc.Member("e")), "[]");
    EXPECT_EQ(doc.Member("nope"), nullptr);
    // The root's span stops before the final newline, hence the length less one.
    EXPECT_EQ(TextOf(text, doc), text.substr(0, text.size() - 1));

    EXPECT_THROW(engine::ReadJsonSpans("{\"a\": [1,}"), engine::JsonReadError);
    EXPECT_THROW(engine::ReadJsonSpans("[1] 2"), engine::JsonReadError);
}

TEST(JsonSpansTest, EditsApplyTogetherAndInsertsAtOnePlaceKeepTheirOrder) {
    const std::string text = "[1, 2, 3]";
    engine::TextEdits edits;
    // Offsets always refer to the original text, so edits may be added in any order: 4 to 5 is the
    // "2", and 8 is the closing bracket, before which both inserts land.
    edits.Replace(4, 5, "20");
    edits.Insert(8, ", 4");
    edits.Insert(8, ", 5");
    edits.Replace(1, 2, "10");
    EXPECT_EQ(edits.ApplyTo(text), "[10, 20, 3, 4, 5]");
    EXPECT_EQ(engine::TextEdits().ApplyTo(text), text);

    engine::TextEdits overlapping;
    // The ranges 1 to 5 and 4 to 6 share byte 4. Adding them is accepted; the error comes from
    // ApplyTo. The same holds below for an end of 12 in a text of 9 bytes.
    overlapping.Replace(1, 5, "x");
    overlapping.Replace(4, 6, "y");
    EXPECT_THROW(overlapping.ApplyTo(text), std::logic_error);
    engine::TextEdits past;
    past.Replace(8, 12, "x");
    EXPECT_THROW(past.ApplyTo(text), std::logic_error);
}
