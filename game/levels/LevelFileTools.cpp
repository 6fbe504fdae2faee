/*
 * Edits a level file as text, so that what a tool does not change keeps its layout. Build loads
 * the text both as a real level object and as a tree of character spans, and LevelSpans links the
 * two by object path. NumberHints and Generate run a tool component on the built object, translate
 * its outcome into edits at those spans, and apply the edits together, since their offsets refer
 * to the unedited text. Changed text has to pass Loads before it is returned; the built level is
 * discarded.
 */
#include "game/levels/LevelFileTools.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/data/JsonSpans.h"
#include "game/levels/LevelDescription.h"
#include "game/levels/LevelTools.h"

using engine::JsonSpan;

namespace {

constexpr const char* kObjects = "Objects";
constexpr const char* kTree = "Tree";

// Names the file but no place in it, as the problems reported here concern a tool's run rather
// than one spot in the JSON.
[[noreturn]] void Fail(const engine::ReadContext& ctx, const std::string& problem) {
    throw engine::AssetError(ctx.file() + ": " + problem);
}

// dump adds the quotes and escapes what JSON requires, so a name holding a quote or backslash
// stays valid.
std::string Quoted(const std::string& s) {
    return nlohmann::json(s).dump();
}

// A float as short as reads back the same, "2" rather than "2.0".
std::string Number(float v) {
    if (v == 0) v = 0;  // no "-0"
    // The shortest form of a float, such as -1.17549435e-38, takes about 15 characters, so the
    // buffer cannot run out and `ec` needs no check.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// Parsing the span undoes JSON escapes, so the result compares equal to names in the built level.
// A value that is not a string gives an empty one.
std::string Decode(std::string_view text, const JsonSpan& span) {
    nlohmann::json value = nlohmann::json::parse(text.substr(span.begin, span.end - span.begin));
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The spaces that start the line holding `pos`.
size_t LineIndent(std::string_view text, size_t pos) {
    // The search starts one before `pos`, so a line break at `pos` itself is not taken as the
    // start of its line.
    size_t start = text.rfind('\n', pos == 0 ? 0 : pos - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    size_t n = 0;
    while (start + n < text.size() && text[start + n] == ' ') ++n;
    // Spaces alone are counted: the count stops at a tab.
    return n;
}

// Tells whether the container puts its first child on a new line, by looking for a line break
// between the opening bracket and that child. An empty container gives false.
bool OnItsOwnLine(std::string_view text, const JsonSpan& container) {
    if (container.children.empty()) return false;
    std::string_view gap =
        text.substr(container.begin + 1, container.children[0].Start() - container.begin - 1);
    return gap.find('\n') != std::string_view::npos;
}

// What goes between two members or items of the container, as it writes them.
std::string Separator(std::string_view text, const JsonSpan& container) {
    const auto& c = container.children;
    // The text between the first two children includes the comma and the line break with its
    // indent, and stands for the whole container.
    if (c.size() >= 2) return std::string(text.substr(c[0].end, c[1].Start() - c[0].end));
    if (c.size() == 1) {
        // With one child, the gap after the opening bracket shows the layout: a line break and
        // four spaces there gives a comma, a line break and four spaces.
        std::string gap(text.substr(container.begin + 1, c[0].Start() - container.begin - 1));
        return gap.empty() ? ", " : "," + gap;
    }
    return ", ";
}

// What goes between a member's key and its value.
std::string Colon(std::string_view text, const JsonSpan& object) {
    // Returns on the first member, whose spacing stands for the rest; the loop form covers the
    // object without members, which gets ": ".
    for (const JsonSpan& m : object.children)
        return std::string(text.substr(m.keyEnd, m.begin - m.keyEnd));
    return ": ";
}

// Moves every line but the first by `delta` spaces.
std::string Reindent(const std::string& block, long delta) {
    // The first line is left out because the text it is inserted after already supplies its
    // indent. JSON strings cannot hold raw line breaks, so the lines moved are layout and string
    // values stay as they were.
    if (delta == 0) return block;
    std::string out;
    for (size_t i = 0; i < block.size(); ++i) {
        out += block[i];
        if (block[i] != '\n') continue;
        if (delta > 0) {
            out.append(static_cast<size_t>(delta), ' ');
        } else {
            // Removes at most -delta spaces and stops at other characters: with a delta of -4, a
            // line indented by 2 loses 2.
            size_t skip = 0;
            while (skip < static_cast<size_t>(-delta) && i + 1 + skip < block.size() &&
                   block[i + 1 + skip] == ' ')
                ++skip;
            i += skip;
        }
    }
    return out;
}

// Sets a member of an object to the value's text: in place when it is there, else after the
// last member.
void SetMember(std::string_view text, const JsonSpan& object, const std::string& key,
               const std::string& value, engine::TextEdits& edits) {
    // Replaces the value's characters alone, leaving the key and the spacing around it.
    if (const JsonSpan* member = object.Member(key)) {
        edits.Replace(member->begin, member->end, value);
        return;
    }
    // With no member to follow, the text goes right after the opening brace and takes no comma.
    if (object.children.empty()) {
        edits.Insert(object.begin + 1, Quoted(key) + ": " + value);
        return;
    }
    edits.Insert(object.children.back().end,
                 Separator(text, object) + Quoted(key) + Colon(text, object) + value);
}

// The level file's objects and nodes by their path from the level's root, named as the level
// object names them.
class LevelSpans {
public:
    // The map points into `doc`, and the view into the text, so both must outlive this object. The
    // two starting names must match those PrefabBuilder gives its objects, or lookups by built
    // path would miss.
    LevelSpans(std::string_view text, const JsonSpan& doc) : text_(text) {
        if (const JsonSpan* objects = doc.Member("objects")) AddObjects(*objects, kObjects);
        if (const JsonSpan* tree = doc.Member("tree")) AddNode(*tree, "", kTree);
    }

    // Returns nullptr for objects that the file does not write, such as the root, "Objects" itself
    // and "Hint", which the builder makes on its own.
    const JsonSpan* Find(const std::string& path) const {
        auto it = spans_.find(path);
        return it == spans_.end() ? nullptr : it->second;
    }
    bool IsObject(const std::string& path) const {
        // Objects and nodes share one map, so the prefix tells them apart. The tree cannot be
        // named "Objects", as PrefabBuilder reserves that name.
        return path.rfind(std::string(kObjects) + "/", 0) == 0 && Find(path);
    }

private:
    void AddObjects(const JsonSpan& list, const std::string& parent) {
        for (const JsonSpan& item : list.children) {
            const JsonSpan* name = item.Member("name");
            if (!name) continue;
            std::string path = parent + "/" + Decode(text_, *name);
            spans_[path] = &item;
            if (const JsonSpan* children = item.Member("children")) AddObjects(*children, path);
        }
    }
    // Follows the naming in PrefabBuilder::ReadNode and must change with it: the written name,
    // else the given default, else the class name after its last dot.
    void AddNode(const JsonSpan& node, const std::string& parent, std::string name) {
        if (const JsonSpan* n = node.Member("name")) {
            name = Decode(text_, *n);
        } else if (name.empty()) {
            if (const JsonSpan* type = node.Member("node")) {
                std::string t = Decode(text_, *type);
                name = t.substr(t.rfind('.') + 1);
            }
        }
        std::string path = parent.empty() ? name : parent + "/" + name;
        spans_[path] = &node;
        if (const JsonSpan* children = node.Member("children"))
            for (const JsonSpan& child : children->children) AddNode(child, path, "");
    }

    std::string_view text_;
    std::map<std::string, const JsonSpan*> spans_;
};

// The path of an object from the level's root.
std::string PathOf(const engine::GameObject& go, const engine::GameObject& root) {
    std::string path;
    // Climbs from the object and puts each name in front, stopping below the root: "Lid",
    // "Box/Lid", "Objects/Box/Lid". The root itself gives an empty path.
    for (engine::Transform* t = go.transform(); t && t->gameObject() != &root; t = t->parent())
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    return path;
}

// One level as text and as built objects. `text` is a view, so the caller's string must outlive
// the Level.
struct Level {
    std::string_view text;
    JsonSpan doc;
    std::shared_ptr<engine::GameObject> root;
    std::unique_ptr<LevelSpans> spans;
};

// Parses the text twice, for values and for positions. Building the prefab before the spans are
// indexed means that missing and repeated names have already been refused.
Level Build(std::string_view text, engine::ReadContext& ctx) {
    Level level{text, {}, nullptr, nullptr};
    engine::Json doc = engine::ParseJsonText(text, ctx.file());
    level.doc = engine::ReadJsonSpans(text);
    level.root = LevelDescription::BuildPrefab(doc, ctx);
    // The index points into level.doc, so the spans must not be altered from here on.
    level.spans = std::make_unique<LevelSpans>(text, level.doc);
    return level;
}

// What a tool writes must still load: a level the game cannot read is never written.
void Loads(const std::string& text, const engine::ReadContext& ctx) {
    // A new context, so that nothing left in the caller's from the first load affects this one.
    engine::ReadContext again(ctx.file(), ctx.assets());
    try {
        Build(text, again);
    } catch (const std::exception& e) {
        Fail(ctx,
             std::string("the tool's result does not load, so it is not written: ") + e.what());
    }
}

engine::Transform* At(const Level& level, const std::string& path, engine::ReadContext& ctx) {
    // The empty path stands for the root, matching what PathOf returns for it.
    if (path.empty()) return level.root->transform();
    engine::Transform* t = level.root->transform()->Find(path);
    if (!t) Fail(ctx, "no object is at the path " + path);
    return t;
}

// Where the file writes a component's fields: the node itself, or the object's entry of the
// component's class in its "components".
const JsonSpan* EntryOf(const Level& level, engine::Component& component) {
    const std::string path = PathOf(*component.gameObject(), *level.root);
    const JsonSpan* span = level.spans->Find(path);
    if (!span) return nullptr;
    // A node's entry and a component's entry both keep their values under "fields", so the caller
    // can treat either result alike.
    if (span->Member("node")) return span;
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().FindFor(component);
    const JsonSpan* components = span->Member("components");
    if (!type || !components) return nullptr;
    for (const JsonSpan& entry : components->children)
        if (const JsonSpan* t = entry.Member("type"); t && Decode(level.text, *t) == type->name())
            return &entry;
    return nullptr;
}

// Changes the removal nodes whose number differs from what they held; `number` reads it.
template <class Tool, class Hint>
void Renumber(const Level& level, engine::Transform* root, int Hint::*number,
              engine::TextEdits& edits, engine::ReadContext& ctx) {
    std::vector<Hint*> hints;
    Tool::GetHints(root, hints);
    std::vector<int> before;
    // Copied before Set runs, because Set changes the numbers in the hints themselves.
    for (Hint* h : hints) before.push_back(h->*number);
    // The tool is added to the built level, which is thrown away later, so the component does not
    // end up in the file.
    level.root->AddComponent<Tool>()->Set(root);
    for (size_t i = 0; i < hints.size(); ++i) {
        // Skipping equal numbers keeps the edits minimal: if the file held 0, 0, 2 and Set leaves
        // 0, 1, 2, one number is written.
        if (hints[i]->*number == before[i]) continue;
        const JsonSpan* entry = EntryOf(level, *hints[i]);
        if (!entry)
            Fail(ctx, "the " + std::string(Hint::KwStaticType().name()) + " of " +
                          PathOf(*hints[i]->gameObject(), *level.root) +
                          " is not written in the file");
        const std::string value = std::to_string(hints[i]->*number);
        // Without "fields" in the entry, the whole member is added with this one field in it.
        if (const JsonSpan* fields = entry->Member("fields"))
            SetMember(level.text, *fields, Tool::kIndexField, value, edits);
        else
            SetMember(level.text, *entry, "fields",
                      "{" + Quoted(Tool::kIndexField) + ": " + value + "}", edits);
    }
}

// The template's text made into a copy: its name, its place, and its references into itself
// turned to the copy's.
std::string CopyText(std::string_view text, const JsonSpan& original,
                     const std::string& originalPath, const engine::GameObject& copy,
                     const std::string& copyPath) {
    const std::string block(text.substr(original.begin, original.end - original.begin));
    // Read anew from the block, so that offsets count from the template's first character rather
    // than from the file's.
    const JsonSpan spans = engine::ReadJsonSpans(block);
    engine::TextEdits edits;
    SetMember(block, spans, "name", Quoted(copy.name), edits);
    const engine::Vector3 p = copy.transform()->localPosition();
    const JsonSpan* position = spans.Member("position");
    // Numbers are replaced one by one to keep the array's layout. From [1, 2], a copy at (3, 2, 0)
    // gives [3, 2], and one at (3, 2, 5) gives [3, 2, 5].
    if (position && position->kind == JsonSpan::Kind::Array && position->children.size() >= 2) {
        const float xyz[3] = {p.x, p.y, p.z};
        for (size_t k = 0; k < position->children.size() && k < 3; ++k)
            edits.Replace(position->children[k].begin, position->children[k].end, Number(xyz[k]));
        if (position->children.size() == 2 && p.z != 0)
            edits.Insert(position->children[1].end, Separator(block, *position) + Number(p.z));
    } else {
        std::string value = "[" + Number(p.x) + ", " + Number(p.y);
        if (p.z != 0) value += ", " + Number(p.z);
        SetMember(block, spans, "position", value + "]", edits);
    }
    // Every string naming the template or something inside it, but the name, now names the copy.
    auto retarget = [&](auto& self, const JsonSpan& span) -> void {
        // The template's own name already has an edit from SetMember above; this skips a second
        // look at the same characters.
        if (&span == spans.Member("name")) return;
        if (span.kind != JsonSpan::Kind::Scalar) {
            for (const JsonSpan& child : span.children) self(self, child);
            return;
        }
        // Scalars include numbers, true, false and null; the opening quote picks out the strings.
        if (block[span.begin] != '"') return;
        std::string value = Decode(block, span);
        // The added "/" keeps near matches out: for "Objects/Box", the string "Objects/Box/Lid" is
        // turned to the copy but "Objects/Box2" is not. Names inside the template cannot match,
        // since they hold no "/".
        if (value == originalPath || value.rfind(originalPath + "/", 0) == 0)
            edits.Replace(span.begin, span.end,
                          Quoted(copyPath + value.substr(originalPath.size())));
    };
    retarget(retarget, spans);
    return edits.ApplyTo(block);
}

}  // namespace

std::string LevelFileTools::NumberHints(std::string_view text, engine::ReadContext& ctx,
                                        const std::string& root) {
    Level level = Build(text, ctx);
    engine::Transform* from = At(level, root, ctx);
    engine::TextEdits edits;
    // The two kinds of removal node are numbered by separate tools. Both passes collect edits
    // against the same unedited text, and they touch different nodes, so the edits do not overlap.
    Renumber<FindAndSetRemoveHintList>(level, from, &RemoveListHint::index, edits, ctx);
    Renumber<FindAndSetRemoveActionHintList>(level, from, &RemoveActionListHint::indexToRemove,
                                             edits, ctx);
    std::string changed = edits.ApplyTo(text);
    // Unchanged text has just been loaded by Build, so it is not loaded again.
    if (changed != text) Loads(changed, ctx);
    return changed;
}

LevelFileTools::Generated LevelFileTools::Generate(std::string_view text, engine::ReadContext& ctx,
                                                   const std::string& object) {
    Level level = Build(text, ctx);
    engine::Transform* at = At(level, object, ctx);
    const JsonSpan* target = level.spans->IsObject(object) ? level.spans->Find(object) : nullptr;
    if (!target) Fail(ctx, object + " is not one of the level's objects");
    auto* tool = at->gameObject()->GetComponent<GenerateTransform>();
    if (!tool) Fail(ctx, object + " has no GenerateTransform");
    engine::GameObject* original = tool->prefab.get_or_null();
    if (!original) Fail(ctx, "the GenerateTransform of " + object + " has no prefab");
    const std::string originalPath = PathOf(*original, *level.root);
    // The copies are made from the template's text, so the prefab has to be written under
    // "objects" in this same file.
    const JsonSpan* originalSpan =
        level.spans->IsObject(originalPath) ? level.spans->Find(originalPath) : nullptr;
    if (!originalSpan)
        Fail(ctx, "the prefab " + originalPath + " is not one of the level's objects");

    // Collected before the tool runs, so the list holds the names that were there beforehand.
    std::vector<std::string> siblings;
    for (int i = 0; i < at->childCount(); ++i)
        siblings.push_back(at->GetChild(i)->gameObject()->name);
    Generated result;
    std::vector<std::string> items;
    const JsonSpan* children = target->Member("children");
    const bool listed = children && !children->children.empty();
    // An existing list shows its own layout; a new or empty one follows that of the object's
    // members.
    const bool ownLines = listed ? OnItsOwnLine(text, *children) : OnItsOwnLine(text, *target);
    const size_t memberIndent = target->children.empty()
                                    ? LineIndent(text, target->begin) + 2
                                    : LineIndent(text, target->children[0].Start());
    // A new list steps in from the members as the members step in from the object.
    const long step = std::max(
        2L, static_cast<long>(memberIndent) - static_cast<long>(LineIndent(text, target->begin)));
    // Example for a new list: an object indented by 4 with members at 6 has a step of 2, so its
    // items go at 8.
    const size_t itemIndent = listed     ? LineIndent(text, children->children[0].begin)
                              : ownLines ? memberIndent + static_cast<size_t>(step)
                                         : LineIndent(text, target->begin) + 1;
    // How far the template's lines move: from an indent of 4 to items at 8 gives +4, and copies
    // placed further out give a negative number.
    const long delta =
        static_cast<long>(itemIndent) - static_cast<long>(LineIndent(text, originalSpan->begin));
    for (engine::GameObject* copy : tool->Generate()) {
        // Checks against the existing children; a name repeated among the copies themselves is
        // refused when Loads rebuilds the level.
        for (const std::string& name : siblings)
            if (name == copy->name)
                Fail(ctx, object + " has an object named " + name +
                              " already; the copies would share its name");
        result.names.push_back(copy->name);
        items.push_back(Reindent(
            CopyText(text, *originalSpan, originalPath, *copy, object + "/" + copy->name), delta));
    }
    // With no copies the text goes back as it came, without an empty "children" member.
    if (items.empty()) {
        result.text = std::string(text);
        return result;
    }
    engine::TextEdits edits;
    if (listed) {
        std::string added;
        // Each item brings its separator in front, because the insertion point is right after the
        // last existing child.
        for (const std::string& item : items) added += Separator(text, *children) + item;
        edits.Insert(children->children.back().end, added);
    } else {
        const std::string indent(itemIndent, ' ');
        std::string list = "[";
        for (size_t i = 0; i < items.size(); ++i) {
            list += i ? (ownLines ? ",\n" + indent : ", ") : (ownLines ? "\n" + indent : "");
            list += items[i];
        }
        list += ownLines ? "\n" + std::string(memberIndent, ' ') + "]" : "]";
        // An empty "children" list is replaced as a whole; an absent one is added as a new member.
        if (children)
            edits.Replace(children->begin, children->end, list);
        else
            SetMember(text, *target, "children", list, edits);
    }
    result.text = edits.ApplyTo(text);
    // Throws when the result cannot be loaded, so the caller then receives no text to write.
    Loads(result.text, ctx);
    return result;
}
