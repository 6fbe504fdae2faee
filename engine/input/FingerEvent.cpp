#include "engine/input/FingerEvent.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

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
    DropDead();
    Entry e{key, std::move(handler), false, {}};
    // Only an object held by a shared pointer (every scene object) can be watched for death.
    if (owner && !owner->weak_from_this().expired()) {
        e.owned = true;
        e.owner.Reset(owner);
    }
    entries_.push_back(std::move(e));
}

void FingerEvent::RemoveEntry(const Key& key) {
    // Dead entries go first: a new object at a dead one's address must not remove the dead copy
    // in place of its own.
    DropDead();
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.key == key; });
    if (it != entries_.end()) entries_.erase(it);
}

void FingerEvent::DropDead() {
    std::erase_if(entries_, [](const Entry& e) { return !e.alive(); });
}

int FingerEvent::count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive(); }));
}

void FingerEvent::Invoke(const Finger& finger) {
    DropDead();
    if (entries_.empty()) return;
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (!e.alive()) continue;  // destroyed by an earlier handler of this dispatch
        try {
            e.handler(finger);
        } catch (const std::exception& ex) {
            Log::Error(std::string("A finger handler failed: ") + ex.what());
        }
    }
}

}  // namespace engine
