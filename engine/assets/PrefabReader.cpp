/*
 * Turns parsed JSON into detached game objects, components and data assets, then connects the
 * references between them. A DocumentReader goes through the objects in file order, hanging each
 * on its parent or on the list of roots, while fields that refer to something in the same file are
 * queued in the ReadContext. When the last object is read, BindReferences fills the queued slots
 * from the id table. The table and the slots are raw pointers, so the trees must stay alive and in
 * place until binding is done.
 */
#include "engine/assets/PrefabReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/assets/AssetError.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

enum class Made { Component, DataAsset };

// The registered class that the "type" member names, checked to be of the kind wanted and
// makeable.
const TypeInfo& MakeableType(const std::string& typeName, Made wanted, ReadContext& ctx,
                             const TypeRegistry& types) {
    const char* kind = wanted == Made::Component ? "component" : "data asset";
    const TypeInfo* info = types.Find(typeName);
    if (!info) ctx.Fail(std::string("unknown ") + kind + " type " + typeName);
    bool fits = wanted == Made::Component ? info->isComponent : info->isDataAsset;
    if (!fits) ctx.Fail(typeName + " is not a " + kind);
    // MakeTypeInfo sets create only for classes that can be default-constructed, so an empty one
    // must be stopped here, before a caller invokes it.
    if (!info->create) ctx.Fail(typeName + " is abstract and cannot be made");
    return *info;
}

// The class the holder's "type" member names.
const TypeInfo& MakeableType(const Json& holder, Made wanted, ReadContext& ctx,
                             const TypeRegistry& types) {
    auto typeIt = holder.find("type");
    if (typeIt == holder.end()) ctx.Fail("missing member \"type\"");
    // Opened only after the lookup, so a missing member is reported at the holder and a bad name
    // at its "type".
    auto scope = ctx.Member("type");
    return MakeableType(fieldio::ReadString(*typeIt, ctx), wanted, ctx, types);
}

// Records an object or component under its id for later lookups. Both kinds share one table, so an
// object and a component cannot both have id 3; emplace leaves the first entry in place and
// reports the clash. A null id is refused too, because ReadLocalId returns false for it.
void AddId(const Json& v, Object* obj, ReadContext& ctx, std::unordered_map<int, Object*>& ids) {
    int id = 0;
    if (!ctx.ReadLocalId(v, id)) ctx.Fail("expected an integer id");
    if (!ids.emplace(id, obj).second) ctx.Fail("the id " + std::to_string(id) + " is used twice");
}

// Holds the state of reading one document. Read moves the roots out at the end and does not reset
// the id table, so each document needs a new reader.
class DocumentReader {
public:
    DocumentReader(ReadContext& ctx, const TypeRegistry& types) : ctx_(ctx), types_(types) {}

    std::vector<std::shared_ptr<GameObject>> Read(const Json& doc) {
        if (!doc.is_object()) ctx_.Fail("expected an object with the member \"objects\"");
        const Json* objects = nullptr;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() == "objects") {
                objects = &it.value();
            } else {
                auto scope = ctx_.Member(it.key());
                ctx_.Fail("unknown member");
            }
        }
        if (!objects) ctx_.Fail("missing member \"objects\"");
        auto scope = ctx_.Member("objects");
        size_t n = fieldio::ArraySize(*objects, ctx_);
        for (size_t i = 0; i < n; ++i) {
            auto item = ctx_.Index(i);
            ReadObject((*objects)[i]);
        }
        // Binding waits until here because a field may name an object or component that comes
        // later in the file.
        BindAll();
        // A member is not moved implicitly on return; without std::move the list would be copied.
        return std::move(roots_);
    }

private:
    void ReadObject(const Json& obj) {
        fieldio::ExpectObject(obj, ctx_);
        std::string name = "GameObject";
        // The object cannot be created without its name, so this member is looked up ahead of the
        // loop, wherever it stands.
        if (auto it = obj.find("name"); it != obj.end()) {
            auto scope = ctx_.Member("name");
            name = fieldio::ReadString(*it, ctx_);
        }
        auto go = GameObject::CreateDetached(name);
        const Json* parent = nullptr;
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            auto scope = ctx_.Member(key);
            if (key == "name") {
                // read above
            } else if (key == "id") {
                AddId(v, go.get(), ctx_, ids_);
            } else if (key == "parent") {
                parent = &v;
            } else if (key == "active") {
                go->SetActive(fieldio::ReadBool(v, ctx_));
            } else if (key == "layer") {
                int layer = fieldio::ReadInt(v, ctx_);
                if (layer < 0 || layer > 31) ctx_.Fail("a layer is 0 to 31");
                go->SetLayer(layer);
            } else if (key == "tag") {
                go->tag = fieldio::ReadString(v, ctx_);
            } else if (key == "transform") {
                ReadTransform(v, *go->transform());
            } else if (key == "components") {
                size_t n = fieldio::ArraySize(v, ctx_);
                for (size_t i = 0; i < n; ++i) {
                    auto item = ctx_.Index(i);
                    ReadComponent(v[i], *go);
                }
            } else {
                ctx_.Fail("unknown member of an object");
            }
        }
        if (parent && !parent->is_null()) {
            auto scope = ctx_.Member("parent");
            int id = 0;
            ctx_.ReadLocalId(*parent, id);
            // The table holds what has been read so far: with id 1 listed first, a second object
            // may name parent 1, but not the other way round. The cast gives null for a
            // component's id, which therefore fails like an unknown one.
            auto found = ids_.find(id);
            auto* p = found == ids_.end() ? nullptr : dynamic_cast<GameObject*>(found->second);
            if (!p) ctx_.Fail("the parent must be an object listed earlier in the file");
            go->transform()->SetParent(p->transform(), false);
        } else {
            roots_.push_back(go);
        }
        // Children are owned by their parent; roots by the list.
    }

    void ReadTransform(const Json& v, Transform& t) {
        fieldio::ExpectObject(v, ctx_);
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto scope = ctx_.Member(it.key());
            const std::string& key = it.key();
            if (key == "position")
                t.SetLocalPosition(fieldio::ReadVector3(it.value(), ctx_));
            else if (key == "rotation")
                t.SetLocalEulerAngles(fieldio::ReadVector3(it.value(), ctx_));
            else if (key == "scale")
                t.SetLocalScale(fieldio::ReadVector3(it.value(), ctx_));
            else
                ctx_.Fail("unknown member of a transform (position, rotation, scale)");
        }
    }

    void ReadComponent(const Json& v, GameObject& go) {
        PrefabReader::ReadComponent(v, go, ctx_, types_, &ids_);
    }

    void BindAll() { PrefabReader::BindReferences(ctx_, ids_); }

    ReadContext& ctx_;
    const TypeRegistry& types_;
    std::unordered_map<int, Object*> ids_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace

Component& PrefabReader::MakeComponent(GameObject& go, const std::string& typeName,
                                       ReadContext& ctx, const TypeRegistry& types) {
    const TypeInfo& info = MakeableType(typeName, Made::Component, ctx, types);
    auto component = std::static_pointer_cast<Component>(info.create());
    Component& made = *component;
    go.AddComponentInstance(std::move(component), info.componentTraits());
    return made;
}

// Makes the component, fills it, and adds it to the object last, so a failure midway leaves the
// object without a half-read component. References queued while reading the fields point into the
// component itself, and moving the shared pointer does not change its address.
Component& PrefabReader::ReadComponent(const Json& v, GameObject& go, ReadContext& ctx,
                                       const TypeRegistry& types,
                                       std::unordered_map<int, Object*>* ids) {
    fieldio::ExpectObject(v, ctx);
    const TypeInfo* info = &MakeableType(v, Made::Component, ctx, types);
    auto component = std::static_pointer_cast<Component>(info->create());
    // Field readers receive a void pointer and cast it back through Object (see SelfAs), so it
    // must start as an Object pointer; a pointer to another base could hold a different address.
    Object* self = component.get();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        auto scope = ctx.Member(key);
        // Already used by MakeableType above; the empty branch keeps it from being reported as
        // unknown.
        if (key == "type") {
        } else if (key == "id" && ids) {
            AddId(it.value(), self, ctx, *ids);
        } else if (key == "enabled") {
            bool enabled = fieldio::ReadBool(it.value(), ctx);
            // Only a Behaviour has the switch, so "enabled" fails on other components even when it
            // is true.
            auto* b = dynamic_cast<Behaviour*>(component.get());
            if (!b) ctx.Fail(info->name() + " cannot be disabled");
            b->SetEnabled(enabled);
        } else if (key == "fields") {
            info->ReadFields(self, it.value(), ctx);
        } else {
            ctx.Fail(ids ? "unknown member of a component (type, id, enabled, fields)"
                         : "unknown member of a component (type, enabled, fields)");
        }
    }
    Component& made = *component;
    go.AddComponentInstance(std::move(component), info->componentTraits());
    return made;
}

// Walks the queue that ReadLocalReference filled and hands each target to the reference's own bind
// function, which checks its kind and sets the slot. Errors are thrown directly rather than
// through ctx.Fail, because the context's path has moved on by now; each entry carries the path at
// which it was read.
void PrefabReader::BindReferences(ReadContext& ctx, const std::unordered_map<int, Object*>& ids,
                                  const Transform* pathRoot) {
    std::string reason;
    for (const auto& ref : ctx.pendingReferences()) {
        std::string where = ctx.file() + ": " + ref.path + ": ";
        Object* target = nullptr;
        std::string named;
        if (ref.byPath) {
            Transform* found = pathRoot ? pathRoot->Find(ref.objectPath) : nullptr;
            if (!found) throw AssetError(where + "no object is at the path " + ref.objectPath);
            target = found->gameObject();
            named = ref.objectPath;
        } else {
            auto it = ids.find(ref.id);
            if (it == ids.end())
                throw AssetError(where + "no object or component has the id " +
                                 std::to_string(ref.id));
            target = it->second;
            named = "id " + std::to_string(ref.id);
        }
        reason.clear();
        if (!ref.bind(ref.slot, target, reason)) throw AssetError(where + named + ": " + reason);
    }
    // Emptied so that a later call on the same context does not bind these slots again.
    ctx.pendingReferences().clear();
}

std::vector<std::shared_ptr<GameObject>> PrefabReader::Read(const Json& document, ReadContext& ctx,
                                                            const TypeRegistry& types) {
    return DocumentReader(ctx, types).Read(document);
}

std::shared_ptr<GameObject> PrefabReader::ReadPrefab(const Json& document, ReadContext& ctx,
                                                     const TypeRegistry& types) {
    auto roots = Read(document, ctx, types);
    // Checked after the whole read, when its scopes are closed. An empty "objects" array fails
    // here with 0, and two objects without a parent fail with 2.
    if (roots.size() != 1)
        ctx.Fail("a prefab has exactly one root object, this file has " +
                 std::to_string(roots.size()));
    return roots.front();
}

// Finds and makes the class before looking at the other members, so the order of "type" and
// "fields" does not matter; without "fields" the asset keeps its defaults.
std::shared_ptr<DataAsset> PrefabReader::ReadDataAsset(const Json& doc, ReadContext& ctx,
                                                       const TypeRegistry& types) {
    if (!doc.is_object()) ctx.Fail("expected an object with the members \"type\" and \"fields\"");
    const TypeInfo& info = MakeableType(doc, Made::DataAsset, ctx, types);
    auto made = std::static_pointer_cast<DataAsset>(info.create());
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto scope = ctx.Member(it.key());
        if (it.key() == "fields")
            info.ReadFields(static_cast<Object*>(made.get()), it.value(), ctx);
        else if (it.key() != "type")
            ctx.Fail("unknown member of a data asset (type, fields)");
    }
    // A data asset has no objects of its own: any local reference is dangling.
    BindReferences(ctx, {});
    return made;
}

// Without a database the types come from the global registry, and a field naming another asset
// fails in ReadContext::AssetPath, though null is still accepted.
std::shared_ptr<GameObject> PrefabReader::PrefabFromText(std::string_view text,
                                                         const std::string& file,
                                                         AssetDatabase* assets) {
    Json doc = ParseJsonText(text, file);
    ReadContext ctx(file, assets);
    return ReadPrefab(doc, ctx, assets ? assets->types() : TypeRegistry::Instance());
}

std::vector<std::shared_ptr<GameObject>> PrefabReader::RootsFromText(std::string_view text,
                                                                     const std::string& file,
                                                                     AssetDatabase* assets) {
    Json doc = ParseJsonText(text, file);
    ReadContext ctx(file, assets);
    return Read(doc, ctx, assets ? assets->types() : TypeRegistry::Instance());
}

}  // namespace engine
