#pragma once
// Every level of the game, read from the level files under assets/levels/ at start-up and kept
// in play order (one library per engine). From the files it gives the rest of the game what it
// knows of levels: the catalog entries that load their prefabs, the level-order lines, the
// localization keys of their texts and the entries of their voices. A file dropped into the
// folder is a level; nothing else needs to name it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/levels/LevelDescription.h"

namespace engine {
class AssetCatalog;
class AssetDatabase;
}  // namespace engine
class AudioContainer;
class LocalizationSettings;

class LevelLibrary : public engine::EngineService {
public:
    // The folder of the level files, under the asset root.
    static constexpr const char* Folder = "levels";

    explicit LevelLibrary(engine::Engine&) {}

    // The library of the current engine.
    static LevelLibrary& Current();

    // Reads every level file of the folder (none when there is no folder), replacing what was
    // read before, and puts them in play order. Throws engine::AssetError for a file that cannot
    // be read and for two levels at one order key.
    void Load(engine::AssetDatabase& assets);

    // In play order.
    const std::vector<LevelDescription>& levels() const { return levels_; }
    const LevelDescription* Find(const std::string& id) const;
    // One "id,time,isSpecial,isHot" line per level, in play order.
    std::vector<std::string> PlayOrderLines() const;

    // Each level's file under its id. An entry of the same key from elsewhere gives way, with a
    // warning.
    void AddToCatalog(engine::AssetCatalog& catalog) const;
    // Each level's texts under the keys the game reads: its id (the title), StartText.<id>,
    // Win.<id> and Hint.<id> (the hint lines, then the answer, one per line). An asset of the
    // settings under one of those keys gives way, with a warning.
    void AddTextsTo(LocalizationSettings& settings) const;
    // Each level's voice as a localizable sound with the id the format makes of the level's id
    // ("voice_{0}"). A recording that cannot be loaded is left out with a warning, and so is an
    // entry of the table under the same id.
    void AddVoicesTo(AudioContainer& container, const std::string& idFormat,
                     engine::AssetDatabase& assets) const;

    // The level to open straight after start-up. Throws std::invalid_argument for an id that
    // no level has.
    void RequestStartLevel(const std::string& id);
    // The request, handed out once.
    std::optional<std::string> TakeStartLevel();

private:
    std::vector<LevelDescription> levels_;
    std::optional<std::string> startLevel_;
};
