#include "engine/audio/AudioTypes.h"

#include "engine/assets/AssetKindRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource>();
    AssetKindRegistry::Instance().Register<AudioClip>(
        "audio clip", {".wav"}, [](const AssetRequest& r) {
            // Named like the file, without its folder and extension: sounds are stopped by name.
            std::string name = r.path.substr(r.path.find_last_of('/') + 1);
            name = name.substr(0, name.find_last_of('.'));
            auto clip = AudioClip::FromWav(r.ReadBytes(), name);
            clip->sourcePath = r.fullPath;
            return clip;
        });
    // A sound that cannot be loaded is missed, not fatal: the game goes on in silence there.
    AssetKindRegistry::Instance().SetOptional(typeid(AudioClip));
}

}  // namespace engine
