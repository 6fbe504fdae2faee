/*
 * Turns a level's JSON document into game data in two separate passes. Read checks the top-level
 * members and fills in the play order, voice and texts, with English standing in for texts that
 * other languages lack. BuildPrefab hands the document to PrefabBuilder, which walks the objects
 * and then the nodes recursively and binds the references between them once the whole hierarchy
 * exists. Both passes open scopes on a ReadContext as they descend, so a failure carries its
 * place, and the code after a Fail call relies on Fail throwing.
 */
#include "game/levels/LevelDescription.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/PrefabReader.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TextParse.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LayerMaskField.h"
#include "game/levels/LevelPlayer.h"
#include "game/levels/ListHint.h"
#include "game/mechanics/Node.h"
#include "game/services/LanguageNames.h"
#include "game/services/LocalizableLanguages.h"

using engine::GameObject;
using engine::Json;
using engine::ReadContext;
namespace fieldio = engine::fieldio;

namespace {

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += ", ";
        out += item;
    }
    return out;
}

// Fails on the first member of the object that is not in the list.
void ExpectMembers(const Json& object, std::initializer_list<const char*> known, const char* what,
                   ReadContext& ctx) {
    // Has to come first: the iterator's key() below works on JSON objects alone.
    fieldio::ExpectObject(object, ctx);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find_if(known.begin(), known.end(),
                         [&](const char* k) { return it.key() == k; }) != known.end())
            continue;
        // Opened before Fail so that the message's place is the unknown member, not the object
        // around it.
        auto scope = ctx.Member(it.key());
        ctx.Fail(std::string("unknown member of ") + what + " (" +
                 Joined(std::vector<std::string>(known.begin(), known.end())) + ")");
    }
}

// The pointer leads into the document and lives as long as it does. A member written as null still
// counts as present; nullptr means the name is absent.
const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

const Json& Required(const Json& object, const char* name, ReadContext& ctx) {
    const Json* value = Member(object, name);
    // Fail has to throw here, because the next line dereferences the pointer.
    if (!value) ctx.Fail(std::string("missing member \"") + name + "\"");
    return *value;
}

std::string ReadText(const Json& value, ReadContext& ctx) {
    std::string text = fieldio::ReadString(value, ctx);
    // Trimming serves the test alone: a text of spaces is refused, while an accepted text keeps
    // its outer spaces.
    if (engine::Trim(text).empty()) ctx.Fail("the text is empty");
    return text;
}

engine::SystemLanguage ReadLanguage(const std::string& name, ReadContext& ctx) {
    auto language = LanguageNames::Parse(name);
    if (!language) ctx.Fail("\"" + name + "\" is not a language name");
    return *language;
}

// One language's block of texts. Without a fallback every text is required; with one, a text
// left out keeps the fallback's and is listed in `missing`.
LevelTexts ReadTexts(const Json& block, const LevelTexts* fallback,
                     std::vector<std::string>& missing, ReadContext& ctx) {
    ExpectMembers(block, {"title", "start", "win", "hint", "answer"}, "a language's texts", ctx);
    // Starting from a copy of the whole fallback means that a text left out needs no further work;
    // the steps below overwrite what the block does hold.
    LevelTexts texts = fallback ? *fallback : LevelTexts{};
    // Tells whether the block holds the text. If not, it fails when there is no fallback;
    // otherwise it notes the name in `missing` and returns false, so the caller leaves the copied
    // text alone.
    auto present = [&](const char* name) {
        if (Member(block, name)) return true;
        if (!fallback) ctx.Fail(std::string("missing member \"") + name + "\"");
        missing.push_back(name);
        return false;
    };
    auto text = [&](const char* name, std::string& into) {
        if (!present(name)) return;
        auto scope = ctx.Member(name);
        // The const operator[] requires the key to exist, which is why present() is asked first.
        into = ReadText(block[name], ctx);
    };
    text("title", texts.title);
    text("start", texts.start);
    text("win", texts.win);
    if (present("hint")) {
        auto scope = ctx.Member("hint");
        const Json& hint = block["hint"];
        // Hint lines are replaced as a whole, not line by line: with three English lines and two
        // in this block, the result has two.
        texts.hint.clear();
        if (hint.is_string()) {
            // A plain string is the short form of a list with one line.
            texts.hint.push_back(ReadText(hint, ctx));
        } else {
            size_t n = fieldio::ArraySize(hint, ctx);
            if (n == 0) ctx.Fail("expected at least one hint line");
            for (size_t i = 0; i < n; ++i) {
                auto item = ctx.Index(i);
                texts.hint.push_back(ReadText(hint[i], ctx));
            }
        }
    }
    text("answer", texts.answer);
    return texts;
}

// Builds the level object from the file's "objects" and "tree"; every failure names the place
// in the file.
class PrefabBuilder {
public:
    // Component types come from the asset database's registry when the context has a database, and
    // from the global registry otherwise.
    explicit PrefabBuilder(ReadContext& ctx)
        : ctx_(ctx),
          types_(ctx.assets() ? ctx.assets()->types() : engine::TypeRegistry::Instance()) {}

    std::shared_ptr<GameObject> Build(const Json& doc) {
        // Set before any component fields are read, as those fields name other objects by their
        // path from the root.
        ctx_.AllowPathReferences();
        fieldio::ExpectObject(doc, ctx_);
        // The id comes from the context's file name here, whereas Read takes it from its `path`
        // argument, so both must end in the same file name.
        std::string id = LevelDescription::IdOfPath(ctx_.file());
        if (id.empty()) ctx_.Fail("a level file is named after its level: <id>.level.json");
        auto root = GameObject::CreateDetached(id);
        auto& player = Make<LevelPlayer>(*root);
        // These two names are taken by objects that this method makes itself. Claiming them up
        // front makes a tree named "Hint" or "Objects" fail in Claim.
        Names underRoot{"Objects", "Hint"};

        GameObject& objects = Child(*root, "Objects");
        Names names;
        EachItem(doc, "objects", [&](const Json& item) { ReadObject(item, objects, names); });
        Node* tree = nullptr;
        {
            const Json& node = Required(doc, "tree", ctx_);
            auto scope = ctx_.Member("tree");
            tree = &ReadNode(node, *root, "Tree", underRoot);
        }
        GameObject& hintObject = Child(*root, "Hint");
        player.root = tree;
        player.hint = &Make<ListHint>(hintObject);
        // Binding comes last because a reference may point forward, for instance from an object to
        // a node of the tree, which is read after the objects.
        engine::PrefabReader::BindReferences(ctx_, {}, root->transform());
        return root;
    }

private:
    using Names = std::set<std::string>;

    // Makes the component by its registered name, the same route as for a class named in the file.
    // The cast to a reference throws std::bad_cast should the registry make something that is not
    // a T.
    template <class T>
    T& Make(GameObject& go) {
        engine::Component& made =
            engine::PrefabReader::MakeComponent(go, T::KwStaticType().name(), ctx_, types_);
        return dynamic_cast<T&>(made);
    }

    // Calls `read` with each item of the array member, at its place in the file; nothing when
    // the object has no such member.
    template <class F>
    void EachItem(const Json& object, const char* member, F&& read) {
        const Json* list = Member(object, member);
        if (!list) return;
        auto scope = ctx_.Member(member);
        size_t n = fieldio::ArraySize(*list, ctx_);
        for (size_t i = 0; i < n; ++i) {
            auto item = ctx_.Index(i);
            read((*list)[i]);
        }
    }

    static GameObject& Child(GameObject& parent, const std::string& name) {
        auto child = GameObject::CreateDetached(name);
        child->transform()->SetParent(parent.transform(), false);
        return *child;  // owned by its parent from now on
    }

    // Paths name objects by the names along the way, so siblings' names differ and hold no "/".
    void Claim(Names& siblings, const std::string& name, const GameObject& parent) {
        if (name.empty()) ctx_.Fail("the name is empty");
        if (name.find('/') != std::string::npos)
            ctx_.Fail("a name cannot hold \"/\": paths put it between names");
        // insert reports false for a name already in the set. The set covers one parent, so
        // "Objects/A/Lid" and "Objects/B/Lid" can both exist.
        if (!siblings.insert(name).second)
            ctx_.Fail("another object under " + parent.name + " is named " + name +
                      ": references need the names of siblings to differ");
    }

    // Reads one object and, through the last step, everything below it. The order matters: the
    // name is claimed before the object is made, the rectangle precedes the placement, and the
    // size is known before the sprite and collider that are fitted to it.
    void ReadObject(const Json& v, GameObject& parent, Names& siblings) {
        ExpectMembers(v,
                      {"name", "position", "rotation", "scale", "layer", "active", "sprite", "size",
                       "rect", "collider", "components", "children"},
                      "an object", ctx_);
        std::string name;
        {
            const Json& n = Required(v, "name", ctx_);
            auto scope = ctx_.Member("name");
            name = fieldio::ReadString(n, ctx_);
            Claim(siblings, name, parent);
        }
        GameObject& go = Child(parent, name);
        // An interface element: its rectangle, centred on its place in its parent. Made first,
        // so the place and the rest are the rectangle's.
        if (const Json* rect = Member(v, "rect")) {
            auto scope = ctx_.Member("rect");
            auto r = fieldio::Numbers<2>(*rect, ctx_, "[width, height]");
            // Zero is allowed here, unlike for "size" below, which later divides the picture's
            // pixels. The negated form also refuses NaN.
            if (!(r[0] >= 0 && r[1] >= 0)) ctx_.Fail("a rectangle is not below 0 either way");
            engine::RectTransform::Of(go)->SetSizeDelta({r[0], r[1]});
        }
        engine::Transform& t = *go.transform();
        // One unit each way unless the object has a "size"; the sprite, box and circle all take
        // their dimensions from it.
        engine::Vector2 size{1, 1};
        const Json* sprite = nullptr;
        const Json* collider = nullptr;
        // Members that are not handled in this loop, such as "name" and "components", are read
        // before or after it; unknown ones were refused by ExpectMembers.
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            auto scope = ctx_.Member(key);
            if (key == "position") {
                auto p = fieldio::Numbers<3>(value, ctx_, "[x, y] or [x, y, z]", 2);
                t.SetLocalPosition({p[0], p[1], p[2]});
            } else if (key == "rotation") {
                // A single number is a turn about the z axis; three numbers are the angles about
                // x, y and z.
                if (value.is_number())
                    t.SetLocalEulerAngles({0, 0, fieldio::ReadFloat(value, ctx_)});
                else
                    t.SetLocalEulerAngles(fieldio::ReadVector3(value, ctx_));
            } else if (key == "scale") {
                // A single number scales the plane and leaves depth alone: 2 gives (2, 2, 1).
                if (value.is_number()) {
                    float s = fieldio::ReadFloat(value, ctx_);
                    t.SetLocalScale({s, s, 1});
                } else {
                    // Two numbers are enough, and z is then 1: [2, 3] gives (2, 3, 1).
                    auto s = fieldio::Numbers<3>(value, ctx_, "[x, y] or [x, y, z]", 2, {1, 1, 1});
                    t.SetLocalScale({s[0], s[1], s[2]});
                }
            } else if (key == "layer") {
                go.SetLayer(LayerField::ReadLayer(value, ctx_));
            } else if (key == "active") {
                go.SetActive(fieldio::ReadBool(value, ctx_));
            } else if (key == "size") {
                auto s = fieldio::Numbers<2>(value, ctx_, "[width, height]");
                if (!(s[0] > 0 && s[1] > 0)) ctx_.Fail("a size is above 0 both ways");
                size = {s[0], s[1]};
            } else if (key == "sprite") {
                // The sprite and the collider are only remembered here, because "size" may come
                // after them in the iteration.
                sprite = &value;
            } else if (key == "collider") {
                collider = &value;
            }
        }
        if (sprite) {
            auto scope = ctx_.Member("sprite");
            AddSprite(go, *sprite, size);
        }
        // An object with a sprite gets a box unless "collider" says otherwise, and one without a
        // sprite gets no collider unless it asks. So "none" takes the box off a drawn object, and
        // "box" gives an undrawn one a collider of its size.
        std::string shape = sprite ? "box" : "none";
        if (collider) {
            auto scope = ctx_.Member("collider");
            shape = fieldio::ReadString(*collider, ctx_);
            if (shape != "box" && shape != "circle" && shape != "none")
                ctx_.Fail("expected \"box\", \"circle\" or \"none\"");
        }
        if (shape == "box") Make<engine::BoxCollider2D>(go).size = size;
        // Half the smaller side, so that the circle stays within the size: 2 by 3 gives a radius
        // of 1.
        if (shape == "circle")
            Make<engine::CircleCollider2D>(go).radius = std::min(size.x, size.y) / 2;
        EachItem(v, "components", [&](const Json& item) {
            engine::PrefabReader::ReadComponent(item, go, ctx_, types_);
        });
        // A new set for each parent, since names need to differ among siblings only.
        Names children;
        EachItem(v, "children", [&](const Json& item) { ReadObject(item, go, children); });
    }

    // The picture fills the object's size, keeping its proportions. A picture that is not there
    // yet leaves the object undrawn rather than the level unplayable.
    void AddSprite(GameObject& go, const Json& value, const engine::Vector2& size) {
        // Made before the picture is checked, so the object has its renderer even when the picture
        // is missing.
        auto& renderer = Make<engine::SpriteRenderer>(go);
        const std::string* path = fieldio::StringOrNull(value);
        if (!path) ctx_.Fail("expected the path of a picture");
        // Without an asset database the existence check is skipped and LoadAsset deals with the
        // path.
        if (engine::AssetDatabase* assets = ctx_.assets(); assets && !assets->Exists(*path)) {
            engine::Log::Warning(ctx_.Describe("no picture at " + assets->FullPath(*path) +
                                               "; the object is drawn without one"));
            return;
        }
        std::shared_ptr<engine::Sprite> whole = ctx_.LoadAsset<engine::Sprite>(value);
        const engine::Rect& rect = whole->rect();
        // The larger ratio wins, so neither side exceeds the size. A picture of 200 by 100 pixels
        // in a size of 2 by 2 gives max(100, 50) = 100 pixels per unit, and is drawn 2 by 1.
        // ReadObject has already refused sizes of 0 or below.
        float pixelsPerUnit = std::max(rect.width / size.x, rect.height / size.y);
        // A separate sprite over the same texture, because the pixels per unit depend on this
        // object's size and the loaded sprite may serve objects of other sizes.
        renderer.sprite =
            engine::Sprite::Create(whole->texture(), rect, whole->pivot(), pixelsPerUnit);
        renderer.sprite->name = std::filesystem::path(*path).stem().string();
    }

    // Reads a node and, recursively, its children, each as an object of its own with one node
    // component. The returned reference matters for the root of the tree, which Build gives to the
    // player; the calls for children ignore it.
    Node& ReadNode(const Json& v, GameObject& parent, const std::string& defaultName,
                   Names& siblings) {
        ExpectMembers(v, {"node", "name", "fields", "enabled", "active", "children"}, "a node",
                      ctx_);
        std::string type;
        {
            const Json& t = Required(v, "node", ctx_);
            auto scope = ctx_.Member("node");
            type = fieldio::ReadString(t, ctx_);
        }
        std::string name = defaultName;
        // The class name after its last dot, so "A.B.InvokeHint" gives "InvokeHint". Without a
        // dot, rfind returns npos, npos + 1 wraps to 0, and the whole name is kept.
        if (name.empty()) name = type.substr(type.rfind('.') + 1);
        if (const Json* n = Member(v, "name")) {
            auto scope = ctx_.Member("name");
            name = fieldio::ReadString(*n, ctx_);
            Claim(siblings, name, parent);
        } else {
            // The name came from the type, so a clash is reported at "node". Two unnamed children
            // of the same class under one parent clash here; one of them needs a "name".
            auto scope = ctx_.Member("node");
            Claim(siblings, name, parent);
        }
        GameObject& go = Child(parent, name);
        Node* node = nullptr;
        {
            auto scope = ctx_.Member("node");
            engine::Component& made = engine::PrefabReader::MakeComponent(go, type, ctx_, types_);
            // The registry also makes components that are not nodes; the cast sorts those out.
            node = dynamic_cast<Node*>(&made);
            if (!node) ctx_.Fail(type + " is not a node");
        }
        if (const Json* fields = Member(v, "fields")) {
            auto scope = ctx_.Member("fields");
            // FindFor's result is used unchecked because the node was just made from this same
            // registry.
            types_.FindFor(*node)->ReadFields(static_cast<engine::Object*>(node), *fields, ctx_);
        }
        // "enabled" switches the node component, while "active" below switches the whole object
        // that carries it.
        if (const Json* enabled = Member(v, "enabled")) {
            auto scope = ctx_.Member("enabled");
            node->SetEnabled(fieldio::ReadBool(*enabled, ctx_));
        }
        if (const Json* active = Member(v, "active")) {
            auto scope = ctx_.Member("active");
            go.SetActive(fieldio::ReadBool(*active, ctx_));
        }
        Names children;
        EachItem(v, "children", [&](const Json& item) { ReadNode(item, go, "", children); });
        return *node;
    }

    // Both members are references, so a builder must not outlive its context or the registry;
    // BuildPrefab uses it as a temporary.
    ReadContext& ctx_;
    const engine::TypeRegistry& types_;
};

}  // namespace

// Each hint line ends with a line break and the answer does not: the lines "Look" and "Tap" with
// the answer "Yes" give "Look\nTap\nYes". Without hint lines the text is just the answer.
std::string LevelTexts::HintAndAnswer() const {
    std::string text;
    for (const std::string& line : hint) text += line + "\n";
    return text + answer;
}

std::string LevelDescription::IdOfPath(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    std::string_view suffix = FileSuffix;
    // With `<=`, a file named just ".level.json" yields no id, as nothing is left before the
    // suffix. The comparison respects case.
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) return {};
    return name.substr(0, name.size() - suffix.size());
}

LevelDescription LevelDescription::Read(const Json& doc, const std::string& path,
                                        const std::string& file) {
    // There is no asset database in this context, so Read judges the text alone; a recording's
    // path is checked for being non-empty, not for leading to a file.
    ReadContext ctx(file, nullptr);
    ExpectMembers(doc, {"order", "voice", "texts", "objects", "tree"}, "a level", ctx);
    LevelDescription level;
    level.path = path;
    level.id = IdOfPath(path);
    // An id made of spaces is refused too, though an accepted id is kept untrimmed.
    if (engine::Trim(level.id).empty())
        ctx.Fail("a level file is named after its level: <id>.level.json");
    // The id heads a comma-separated line of the play order.
    if (level.id.find(',') != std::string::npos)
        ctx.Fail("the level id \"" + level.id + "\" (the file's name) holds a comma");
    // Presence is all that is checked here; what the tree holds is checked when PrefabBuilder
    // reads it.
    Required(doc, "tree", ctx);

    {
        const Json& order = Required(doc, "order", ctx);
        auto scope = ctx.Member("order");
        ExpectMembers(order, {"key", "time", "special", "hot"}, "the order", ctx);
        {
            const Json& key = Required(order, "key", ctx);
            auto inner = ctx.Member("key");
            // Levels are sorted by this number, so it has to be finite to have a place among the
            // others.
            if (!key.is_number() || !std::isfinite(key.get<double>()))
                ctx.Fail("expected a number");
            level.orderKey = key.get<double>();
        }
        {
            const Json& time = Required(order, "time", ctx);
            auto inner = ctx.Member("time");
            level.time = fieldio::ReadInt(time, ctx);
            if (level.time <= 0) ctx.Fail("the time limit is a number of seconds above 0");
        }
        if (const Json* special = Member(order, "special")) {
            auto inner = ctx.Member("special");
            level.isSpecial = fieldio::ReadBool(*special, ctx);
        }
        if (const Json* hot = Member(order, "hot")) {
            auto inner = ctx.Member("hot");
            level.isHot = fieldio::ReadBool(*hot, ctx);
        }
    }

    {
        const Json& voice = Required(doc, "voice", ctx);
        auto scope = ctx.Member("voice");
        if (voice.is_string()) {
            // A plain string is the English recording, with no other language listed.
            level.voice.emplace_back(engine::SystemLanguage::English, ReadText(voice, ctx));
        } else {
            if (!voice.is_object())
                ctx.Fail("expected the path of a recording, or one path per language");
            if (!voice.contains("English")) ctx.Fail("missing member \"English\"");
            // Holds the first place for English whatever order the members are iterated in; the
            // loop fills it in when it reaches "English", which the check above guarantees is
            // there.
            level.voice.emplace_back(engine::SystemLanguage::English, "");
            for (auto it = voice.begin(); it != voice.end(); ++it) {
                auto inner = ctx.Member(it.key());
                engine::SystemLanguage language = ReadLanguage(it.key(), ctx);
                std::string clip = ReadText(it.value(), ctx);
                if (language == engine::SystemLanguage::English)
                    level.voice.front().second = clip;
                else
                    level.voice.emplace_back(language, clip);
            }
        }
    }

    const Json& texts = Required(doc, "texts", ctx);
    // This scope stays open to the end of the function, so the later warnings are placed under
    // "texts" as well.
    auto scope = ctx.Member("texts");
    fieldio::ExpectObject(texts, ctx);
    const Json* english = Member(texts, "English");
    if (!english) ctx.Fail("missing member \"English\": every level has its texts in English");
    // Stays empty: without a fallback, ReadTexts fails on a missing text instead of listing it.
    std::vector<std::string> unused;
    {
        auto inner = ctx.Member("English");
        level.texts.emplace_back(engine::SystemLanguage::English,
                                 ReadTexts(*english, nullptr, unused, ctx));
    }
    // A copy, not a reference: the emplace_back calls below can reallocate level.texts, which
    // would leave a reference to its first entry dangling.
    const LevelTexts base = level.texts.front().second;
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (it.key() == "English") continue;
        auto inner = ctx.Member(it.key());
        engine::SystemLanguage language = ReadLanguage(it.key(), ctx);
        std::vector<std::string> missing;
        level.texts.emplace_back(language, ReadTexts(it.value(), &base, missing, ctx));
        if (!missing.empty())
            engine::Log::Warning(
                ctx.Describe("no " + Joined(missing) + " text; the English one stands in"));
    }
    std::vector<std::string> absent;
    for (std::string_view name : LocalizableLanguages::LanguageList) {
        // The result is dereferenced unchecked, so a name added to LanguageList must be one that
        // LanguageNames::Parse knows.
        engine::SystemLanguage language = *LanguageNames::Parse(name);
        bool present = std::any_of(level.texts.begin(), level.texts.end(),
                                   [&](const auto& entry) { return entry.first == language; });
        if (present) continue;
        level.texts.emplace_back(language, base);
        absent.emplace_back(name);
    }
    if (!absent.empty())
        engine::Log::Warning(
            ctx.Describe("no texts in " + Joined(absent) + "; the English ones stand in"));
    return level;
}

// The fields are joined without quoting, which is why Read refuses a comma in the id. Example:
// "Level_002,60,false,true".
std::string LevelDescription::OrderLine() const {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return id + "," + std::to_string(time) + "," + flag(isSpecial) + "," + flag(isHot);
}

std::shared_ptr<GameObject> LevelDescription::BuildPrefab(const Json& document, ReadContext& ctx) {
    return PrefabBuilder(ctx).Build(document);
}
