#include "engine/input/FingerEvent.h"

namespace engine {

void FingerEvent::Add(const void* key, Handler handler, const Object* owner) {
    Key k;
    k.object = key;
    AddEntry(k, std::move(handler), owner);
}

void FingerEvent::Remove(const void* key) {
    Key k;
    k.object = key;
    RemoveEntry(k);
}

void FingerEvent::AddEntry(const Key& key, Handler handler, const Object* owner) {
    // Keys of handlers the list has dropped (their owner died) go with every addition.
    std::erase_if(keys_, [&](const Keyed& k) { return !handlers_.Contains(k.id); });
    keys_.push_back({key, handlers_.Add(std::move(handler), owner)});
}

void FingerEvent::RemoveEntry(const Key& key) {
    // The first copy that is still listed: a new object at a dead one's address must not remove
    // the dead copy in place of its own.
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (!(it->key == key)) {
            ++it;
            continue;
        }
        const bool removed = handlers_.Remove(it->id);
        it = keys_.erase(it);
        if (removed) return;
    }
}

}  // namespace engine
