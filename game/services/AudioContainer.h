#pragma once
// The sound table. Nodes and pages that hold a sound id hold a container only so the editor can
// offer the ids.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "game/services/AudioDataLocalizable.h"
#include "game/services/AudioDataSingle.h"

class AudioContainer : public engine::DataAsset {
public:
    std::vector<AudioDataSingle> audioDataSingles;
    std::vector<AudioDataLocalizable> audioDataLocalizables;

    // Every entry, the singles first, then the localizables, each in list order. The entries
    // stay the container's.
    std::vector<AudioData*> Audios() {
        std::vector<AudioData*> all;
        all.reserve(audioDataSingles.size() + audioDataLocalizables.size());
        for (auto& a : audioDataSingles) all.push_back(&a);
        for (auto& a : audioDataLocalizables) all.push_back(&a);
        return all;
    }
    // Every entry by id into the table of its type; of two entries with one id in one type, the
    // first stays. The tables are emptied first.
    using Table = std::unordered_map<std::string, AudioData*>;
    void SortByType(Table& sfx, Table& music, Table& voices) {
        sfx.clear();
        music.clear();
        voices.clear();
        for (AudioData* entry : Audios()) {
            switch (entry->GetAudioType()) {
                case AudioType::Sfx:
                    sfx.emplace(entry->GetId(), entry);
                    break;
                case AudioType::Music:
                    music.emplace(entry->GetId(), entry);
                    break;
                case AudioType::Voices:
                    voices.emplace(entry->GetId(), entry);
                    break;
            }
        }
    }
    std::vector<std::string> GetAllIds() {
        std::vector<std::string> ids;
        for (AudioData* a : Audios()) ids.push_back(a->GetId());
        return ids;
    }

    KW_REFLECT(AudioContainer, engine::DataAsset, audioDataSingles, audioDataLocalizables)
};
