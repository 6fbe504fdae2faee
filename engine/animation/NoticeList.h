#pragma once
// Handlers of a notice (a skeleton's track events and the like), added and removed by the id
// Add returns. A raise works on a snapshot: a handler added during it is first called by the next
// raise, one removed during it is not called any more. A handler with an owner is dropped once
// the owner is destroyed, so nothing calls into a destroyed object.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class NoticeList {
public:
    using Handler = std::function<void(Args...)>;

    NoticeList() = default;
    // Handlers belong to the object they were added to: a copy starts empty.
    NoticeList(const NoticeList&) {}
    NoticeList& operator=(const NoticeList&) { return *this; }

    int Add(Handler handler, const Object* owner = nullptr) {
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->handler = std::move(handler);
        if (owner) e->owner.Reset(owner);
        e->owned = owner != nullptr;
        entries_.push_back(e);
        return e->id;
    }

    // Removing an id that is not there does nothing.
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
    }

    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }

    size_t size() const { return entries_.size(); }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (auto& e : snapshot) {
            if (!e->live) continue;
            if (e->owned && !e->owner.alive()) {
                Remove(e->id);
                continue;
            }
            e->handler(args...);
        }
    }

private:
    struct Entry {
        int id = 0;
        bool live = true;
        bool owned = false;
        RefBase owner;
        Handler handler;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
