#pragma once
// The state of reading one file: where in it the reader is (for error messages), the references
// to objects of the same file waiting for every object to exist, and the way to other assets.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeInfo.h"

namespace engine {

class Object;
class RefBase;

class ReadContext {
public:
    // `assets` may be null: then any reference to another asset is an error.
    ReadContext(std::string file, AssetDatabase* assets);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    // "file: path: message" (or "file: message" at the top level).
    std::string Describe(std::string_view message) const;
    [[noreturn]] void Fail(std::string_view message) const;

    // Extends the path while alive: ".name" or "[index]".
    class Scope {
    public:
        Scope(ReadContext& ctx, size_t oldLength) : ctx_(ctx), oldLength_(oldLength) {}
        ~Scope() { ctx_.path_.resize(oldLength_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
        size_t oldLength_;
    };
    [[nodiscard]] Scope Member(std::string_view name);
    [[nodiscard]] Scope Index(size_t index);

    // A reference to an object or component of this file, bound once every object exists.
    // `bind` sets the slot to the target and returns false, with a reason, when the target is of
    // the wrong kind.
    using BindFn = bool (*)(void* slot, Object* target, std::string& reason);
    // Reads a reference: null (none) or the local id of an object or component; in a file form
    // that names objects by path instead, null or the path of an object by names from the
    // file's root ("Objects/Sun").
    void ReadLocalReference(const Json& value, void* slot, BindFn bind);
    // Reads a local id (an integer) or null; null returns false.
    bool ReadLocalId(const Json& value, int& id);
    // For file forms without ids: references name objects by path, never by id.
    void AllowPathReferences() { pathReferences_ = true; }

    struct PendingReference {
        int id;
        void* slot;
        BindFn bind;
        std::string path;        // in the file, for messages
        std::string objectPath;  // the path named, when the reference is by path
        bool byPath = false;
    };
    std::vector<PendingReference>& pendingReferences() { return pending_; }

    // Loads the asset at the path given by `value` (a string under assets/; null gives null).
    // Failures name this file and path.
    template <class T>
    std::shared_ptr<T> LoadAsset(const Json& value) {
        const std::string* path = AssetPath(value);
        if (!path) return nullptr;
        try {
            return assets_->template Load<T>(*path);
        } catch (const std::exception& e) {
            FailLoading(*path, e, typeid(T));
            return nullptr;
        }
    }

    AssetDatabase* assets() const { return assets_; }

private:
    // Null for a JSON null; fails for anything but a string, or when there is no database.
    const std::string* AssetPath(const Json& value) const;
    // Fails, but for an optional kind of asset (a sound), which is logged and left out.
    void FailLoading(const std::string& path, const std::exception& e, std::type_index type) const;

    std::string file_;
    std::string path_;
    AssetDatabase* assets_;
    std::vector<PendingReference> pending_;
    bool pathReferences_ = false;
};

}  // namespace engine
