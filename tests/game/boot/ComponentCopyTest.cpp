#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeInfo.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "engine/graphics/Texture2D.h"
#include "game/boot/GameTypes.h"

namespace {

using engine::Json;

// Every registered component class, with every field a file can set given a value other than the
// class's default, keeps those values in a copy: the copy a prefab or scene is instantiated with.
class ComponentCopyTest : public ::testing::Test {
protected:
    ComponentCopyTest() {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        RegisterGameTypes();
        BuildAssets();
        BuildTargets();
    }
    ~ComponentCopyTest() override {
        std::filesystem::remove_all(root);
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
    }

    // The game's assets, an empty data asset of every class that can be made, and a picture:
    // asset fields of every kind find a file to name.
    void BuildAssets() {
        std::filesystem::remove_all(root);
        std::filesystem::copy("assets", root, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(root / "made");
        for (const engine::TypeInfo* type : engine::TypeRegistry::Instance().All())
            if (type->isDataAsset && type->create)
                std::ofstream(root / "made" / (type->name() + ".json"))
                    << Json{{"type", type->name()}, {"fields", Json::object()}};
        engine::Texture2D(1, 1).SavePNG((root / "made" / "pixel.png").string());
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                assetPaths.push_back(
                    std::filesystem::relative(entry.path(), root).generic_string());
        std::sort(assetPaths.begin(), assetPaths.end());
        engine::AssetDatabase::Current().SetRoot(root.string());
    }

    static std::shared_ptr<engine::Component> Make(const engine::TypeInfo& type) {
        return std::static_pointer_cast<engine::Component>(type.create());
    }
    static bool Copyable(const engine::TypeInfo& type) {
        return type.isComponent && type.create && type.componentTraits;
    }

    // Objects outside the tree being copied, one per component class, for reference fields to
    // point at: a copy keeps such references as they are.
    void BuildTargets() {
        for (const engine::TypeInfo* type : engine::TypeRegistry::Instance().All()) {
            if (!Copyable(*type)) continue;
            auto go = engine::GameObject::CreateDetached("Target " + type->name());
            go->AddComponentInstance(Make(*type), type->componentTraits());
            targets.push_back(go);
        }
    }

    // Points the references read into the field at the first target of a fitting kind.
    bool BindReferences(engine::ReadContext& ctx) {
        for (auto& pending : ctx.pendingReferences()) {
            bool bound = false;
            std::string reason;
            for (auto& go : targets) {
                if (pending.bind(pending.slot, go.get(), reason)) bound = true;
                for (auto& c : go->components())
                    if (!bound && pending.bind(pending.slot, c.get(), reason)) bound = true;
                if (bound) break;
            }
            if (!bound) return false;
        }
        ctx.pendingReferences().clear();
        return true;
    }

    // Values in the file format for the kinds of fields there are; a field takes the first that
    // it reads and that differs from its default.
    std::vector<Json> Candidates(const std::string& enumNames) const {
        std::vector<Json> values = {true,
                                    false,
                                    7,
                                    3,
                                    2.5,
                                    "copied text",
                                    "German",  // a language
                                    Json::array({3, 4}),
                                    Json::array({0.25, 0.5, 0.75}),
                                    Json::array({0.25, 0.5, 0.75, 0.5}),
                                    1};  // a local reference
        size_t start = 0;
        while (start < enumNames.size()) {
            size_t end = enumNames.find(", ", start);
            if (end == std::string::npos) end = enumNames.size();
            values.push_back(enumNames.substr(start, end - start));
            start = end + 2;
        }
        for (const std::string& path : assetPaths) values.push_back(path);
        return values;
    }

    // The names an enum field lists when it is given one it lacks.
    static std::string EnumNames(const engine::FieldInfo& field, void* self) {
        engine::ReadContext ctx("probe", &engine::AssetDatabase::Current());
        try {
            field.read(self, Json("no such name"), ctx);
        } catch (const std::exception& e) {
            std::string msg = e.what();
            const std::string lead = "expected one of ";
            if (auto at = msg.find(lead); at != std::string::npos)
                return msg.substr(at + lead.size());
        }
        return "";
    }

    // Tries a value, then the same value as a list of one.
    bool TrySet(const engine::FieldInfo& field, void* self, const void* fresh,
                const std::vector<Json>& values) {
        for (bool asList : {false, true})
            for (const Json& value : values) {
                engine::ReadContext ctx("copy test", &engine::AssetDatabase::Current());
                try {
                    field.read(self, asList ? Json::array({value}) : value, ctx);
                } catch (const std::exception&) {
                    continue;
                }
                if (BindReferences(ctx) && !field.same(self, fresh)) return true;
            }
        return false;
    }

    engine::Engine engine;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("component_copy_" + std::to_string(getpid()));
    std::vector<std::shared_ptr<engine::GameObject>> targets;
    std::vector<std::string> assetPaths;
};

TEST_F(ComponentCopyTest, ACopyKeepsEveryFieldAFileSets) {
    engine::LogCapture log;  // components and assets may warn while values are tried
    for (const engine::TypeInfo* type : engine::TypeRegistry::Instance().All()) {
        if (!Copyable(*type)) continue;  // abstract bases are walked through their classes
        SCOPED_TRACE(type->name());
        auto source = engine::GameObject::CreateDetached("Source");
        engine::Component* component =
            source->AddComponentInstance(Make(*type), type->componentTraits());
        void* self = static_cast<engine::Object*>(component);
        std::shared_ptr<engine::Component> fresh = Make(*type);
        const void* freshSelf = static_cast<engine::Object*>(fresh.get());

        std::vector<const engine::FieldInfo*> set;
        for (const engine::FieldInfo* field : type->fields()) {
            if (!field->same) continue;  // event lists: their kind cannot be compared
            // Left out when no value fits: plain structs, and materials (no file makes one).
            if (TrySet(*field, self, freshSelf, Candidates(EnumNames(*field, self))))
                set.push_back(field);
        }

        std::shared_ptr<engine::GameObject> copy;
        ASSERT_NO_THROW(copy = engine::GameObject::CloneDetached(source.get()));
        const engine::Component* copied = nullptr;
        for (auto& c : copy->components())
            if (typeid(*c) == typeid(*component)) copied = c.get();
        ASSERT_NE(copied, nullptr);
        const void* copySelf = static_cast<const engine::Object*>(copied);
        for (const engine::FieldInfo* field : set)
            EXPECT_TRUE(field->same(copySelf, self)) << type->name() << "." << field->name;
    }
}

}  // namespace
