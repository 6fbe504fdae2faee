/*
 * Holds the run-time description of a reflected class and uses it to read, remap and compare
 * instances through function pointers kept per field. Members are added first, then Freeze()
 * merges the base's tables with the class's own; lookups and field loops work on what it builds,
 * so they find nothing before it. A base must be frozen before its derived classes, because its
 * tables are copied rather than consulted later.
 */
#include "engine/assets/TypeInfo.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ReadContext.h"
#include "engine/core/Log.h"

namespace engine {

void detail::ReportNeedsConstants() {
    Log::Error("A method of two arguments was called without its list of constants; ignored");
}

const char* ToString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

TypeInfo::TypeInfo(std::string name, TypeKind kind, std::type_index type, const TypeInfo* base)
    : name_(std::move(name)), kind_(kind), type_(type), base_(base) {}

// Walks up the base chain comparing addresses, not names; the walk starts at this type, so a type
// is also its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

void TypeInfo::AddField(FieldInfo field) {
    ownFields_.push_back(std::move(field));
}

void TypeInfo::AddMethod(MethodInfo method) {
    ownMethods_.push_back(std::move(method));
}

void TypeInfo::Freeze() {
    // The own lists no longer grow: pointers into them stay valid.
    if (base_) {
        // A base field hidden by name stays in this list and in allRemaps_, so comparing and
        // remapping still cover it; only the lookup by name changes.
        allFields_ = base_->allFields_;
        fieldIndex_ = base_->fieldIndex_;
        methodIndex_ = base_->methodIndex_;
        allRemaps_ = base_->allRemaps_;
    }
    for (const FieldInfo& f : ownFields_) {
        allFields_.push_back(&f);
        fieldIndex_[f.name] = &f;  // a field of the same name hides the base's
        if (f.remap) {
            ownRemaps_.push_back(&f);
            allRemaps_.push_back(&f);
        }
    }
    // The keys are views of the names stored in ownMethods_, so those strings must stay put as
    // well.
    for (const MethodInfo& m : ownMethods_) methodIndex_[m.name] = &m;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    auto it = fieldIndex_.find(name);
    return it == fieldIndex_.end() ? nullptr : it->second;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    auto it = methodIndex_.find(name);
    return it == methodIndex_.end() ? nullptr : it->second;
}

// Fields the object does not mention keep their current value. Fail() must not return, since the
// code after each call relies on an object and a found field.
void TypeInfo::ReadFields(void* self, const Json& object, ReadContext& ctx) const {
    if (!object.is_object()) ctx.Fail("expected an object of fields");
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto scope = ctx.Member(it.key());
        const FieldInfo* f = FindField(it.key());
        if (!f) ctx.Fail("unknown field of " + name_);
        f->read(self, it.value(), ctx);
    }
}

void TypeInfo::RemapOwnFields(void* self, const CloneMap& map) const {
    for (const FieldInfo* f : ownRemaps_) f->remap(self, map);
}

void TypeInfo::RemapAllFields(void* self, const CloneMap& map) const {
    for (const FieldInfo* f : allRemaps_) f->remap(self, map);
}

bool TypeInfo::SameFields(const void* a, const void* b) const {
    // Fields without a comparison are skipped, so true means that no difference was found.
    for (const FieldInfo* f : allFields_)
        if (f->same && !f->same(a, b)) return false;
    return true;
}

}  // namespace engine
