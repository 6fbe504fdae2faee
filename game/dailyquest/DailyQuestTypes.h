#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the daily-quest classes known to the asset files that name them (the container and the
// quests) and to the JSON type table that the saved progress and the quest assets name their
// progressions and invokers through. Called once at start-up, before any file or saved
// progress is read; calling it again is harmless.
void RegisterDailyQuestTypes(engine::TypeRegistry& registry);
