/*
 * Reads the files of one folder into a sorted list of level descriptions and hands what they hold
 * to the catalog, the localization settings and the sound table. Load has to run first: the other
 * methods work from levels_ as it stands, and on an empty list the Add methods change nothing. The
 * start request is kept apart from the list: it is checked against the levels when it is made, and
 * a later Load does not clear it.
 */
#include "game/levels/LevelLibrary.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "game/services/AudioContainer.h"
#include "game/services/LocalizationAsset.h"
#include "game/services/LocalizationSettings.h"

LevelLibrary& LevelLibrary::Current() {
    return engine::Engine::Current().Get<LevelLibrary>();
}

// The old list goes first, so pointers handed out by Find do not outlive a Load, and a file that
// throws midway leaves only the levels read before it.
void LevelLibrary::Load(engine::AssetDatabase& assets) {
    levels_.clear();
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overload a missing folder gives an empty range instead of an exception.
    // Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(assets.FullPath(Folder), ec)) {
        std::string name = entry.path().filename().string();
        // A name from which no level id can be made is passed over, so other files may lie in the
        // folder.
        if (entry.is_regular_file() && !LevelDescription::IdOfPath(name).empty())
            names.push_back(name);
    }
    // The folder's listing comes in no order: the file names settle it before the keys do.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path = std::string(Folder) + "/" + name;
        std::string file = assets.FullPath(path);
        levels_.push_back(LevelDescription::Read(engine::ParseJsonFile(file), path, file));
    }
    // Being stable, the sort keeps levels of one key in file name order, so the error below names
    // the same pair on every run.
    std::stable_sort(levels_.begin(), levels_.end(),
                     [](const auto& a, const auto& b) { return a.orderKey < b.orderKey; });
    // Equal keys are neighbours after the sort, so one pass over adjacent pairs finds them: keys
    // 30, 10, 30 become 10, 30, 30 and i = 2 throws.
    for (size_t i = 1; i < levels_.size(); ++i) {
        if (levels_[i].orderKey != levels_[i - 1].orderKey) continue;
        throw engine::AssetError(assets.FullPath(levels_[i].path) +
                                 ": order.key: " + levels_[i - 1].path + " has the order key " +
                                 engine::Format("{0}", levels_[i].orderKey) +
                                 " too; the play order needs them to differ");
    }
}

// Gives nullptr for an unknown id. The pointer leads into levels_ and is not the caller's to
// delete.
const LevelDescription* LevelLibrary::Find(const std::string& id) const {
    for (const LevelDescription& level : levels_)
        if (level.id == id) return &level;
    return nullptr;
}

std::vector<std::string> LevelLibrary::PlayOrderLines() const {
    std::vector<std::string> lines;
    for (const LevelDescription& level : levels_) lines.push_back(level.OrderLine());
    return lines;
}

void LevelLibrary::AddToCatalog(engine::AssetCatalog& catalog) const {
    for (const LevelDescription& level : levels_) {
        // PathOf is asked only for an id the catalog contains. An entry that already has this
        // level's path brings no warning.
        if (catalog.Contains(level.id) && catalog.PathOf(level.id) != level.path)
            engine::Log::Warning("catalog: " + level.id + " is the level of " + level.path +
                                 "; its entry " + catalog.PathOf(level.id) + " is not used");
        catalog.Add(level.id, level.path);
    }
}

// Makes four assets per level, then removes the listed assets of the same names, then appends its
// own. Appending before the removal would make the new assets match their own names and be erased.
void LevelLibrary::AddTextsTo(LocalizationSettings& settings) const {
    using Text = std::function<std::string(const LevelTexts&)>;
    // Each row pairs a key format with the function that picks its text; std::function gives the
    // differing lambdas one type, so they fit in one array.
    const std::pair<const char*, Text> keys[] = {
        {LevelDescription::TitleKey, [](const LevelTexts& t) { return t.title; }},
        {LevelDescription::StartTextKey, [](const LevelTexts& t) { return t.start; }},
        {LevelDescription::WinKey, [](const LevelTexts& t) { return t.win; }},
        {LevelDescription::HintKey, [](const LevelTexts& t) { return t.HintAndAnswer(); }},
    };
    std::vector<std::shared_ptr<LocalizationAsset>> made;
    for (const LevelDescription& level : levels_) {
        for (const auto& [format, text] : keys) {
            auto asset = std::make_shared<LocalizationAsset>();
            asset->name = engine::Format(format, level.id);
            // One string per language of the level. A level without texts still makes its four
            // assets, with no strings in them.
            for (const auto& [language, texts] : level.texts)
                asset->localizationStrings.push_back({language, text(texts)});
            made.push_back(std::move(asset));
        }
    }
    auto& list = settings.localizationAssets;
    std::erase_if(list, [&](const std::shared_ptr<LocalizationAsset>& listed) {
        // Empty slots in the settings' list are kept, and must be passed over before the name is
        // read.
        if (!listed) return false;
        bool taken = std::any_of(made.begin(), made.end(),
                                 [&](const auto& m) { return m->name == listed->name; });
        if (taken)
            engine::Log::Warning("localization: the key " + listed->name +
                                 " is made from its level's file; the asset listed for it is "
                                 "not used");
        return taken;
    });
    list.insert(list.end(), made.begin(), made.end());
}

void LevelLibrary::AddVoicesTo(AudioContainer& container, const std::string& idFormat,
                               engine::AssetDatabase& assets) const {
    for (const LevelDescription& level : levels_) {
        AudioDataLocalizable voice;
        voice.id = engine::Format(idFormat, level.id);
        voice.audioType = AudioType::Voices;
        for (const auto& [language, clip] : level.voice) {
            std::string where = assets.FullPath(level.path) + ": voice: ";
            // A missing file is told apart from one that exists but fails to load, which the catch
            // below reports. In both cases the level's other languages are still added.
            if (!assets.Exists(clip)) {
                engine::Log::Warning(where + "no recording at " + assets.FullPath(clip) +
                                     "; the level plays without it");
                continue;
            }
            try {
                voice.audioClips.push_back({language, assets.Load<engine::AudioClip>(clip)});
            } catch (const std::exception& e) {
                engine::Log::Warning(where + e.what() + "; the level plays without it");
            }
        }
        auto& list = container.audioDataLocalizables;
        // This runs even when no clip was loaded, so the id is then left without an entry.
        std::erase_if(list, [&](const AudioDataLocalizable& listed) {
            if (listed.id != voice.id) return false;
            engine::Log::Warning("sounds: " + voice.id + " is the voice of " + level.path +
                                 "; the table's own entry is not used");
            return true;
        });
        if (!voice.audioClips.empty()) list.push_back(std::move(voice));
    }
}

// The id is checked before anything is stored, so a refused request leaves an earlier one in
// place; an accepted one replaces it.
void LevelLibrary::RequestStartLevel(const std::string& id) {
    if (!Find(id)) {
        std::string known;
        for (const LevelDescription& level : levels_)
            known += (known.empty() ? "" : ", ") + level.id;
        throw std::invalid_argument("no level is named \"" + id + "\" (the levels: " +
                                    (known.empty() ? std::string("none") : known) + ")");
    }
    startLevel_ = id;
}

std::optional<std::string> LevelLibrary::TakeStartLevel() {
    // The exchange empties the request as it returns it, so a second call gives nullopt until a
    // new request is made.
    return std::exchange(startLevel_, std::nullopt);
}
