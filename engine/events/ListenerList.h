#pragma once
// A list of listeners, each optionally bound to an owner: the one list behind every event source
// (the message bus, the finger events, the skeleton notices, the code listeners of wired events,
// the game's own events), so they all keep the same rules:
//
// - Raise calls the listeners in the order they were added, over the list as it stood when the
//   raise began: one added during a raise is first called by the next raise; one removed during
//   a raise is not called after its removal.
// - A listener whose owner is destroyed is dropped and never called again.
// - A listener that throws is logged (what it listens to, its owner, the exception's type and
//   message) and the raise goes on with the next one.
// - Listeners belong to the object they were added to: a copy starts empty, and assigning a list
//   leaves the listeners of both sides where they are. A component holding a list keeps its
//   default copy constructor.
// - A raise allocates nothing. A listener removed during a raise is only marked, and the list is
//   tidied when the outermost raise ends; a list destroyed by one of its own listeners hands its
//   entries to the raise, which ends after that listener returns.
//
// Ids are unique in the process: an id of another list removes nothing here.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

using ListenerId = std::uint64_t;

namespace detail {
ListenerId NextListenerId();
// Logs the exception being handled; call it from inside a catch block.
void LogListenerFailure(std::string_view source, const Object* owner);
}  // namespace detail

template <class... Args>
class ListenerList {
public:
    using Id = ListenerId;
    using Handler = std::function<void(Args...)>;

    // `source` names the listeners in the log: "finger handler", "listener of message \"Hint\"".
    explicit ListenerList(std::string source = "listener") : source_(std::move(source)) {}
    ListenerList(const ListenerList& other) : source_(other.source_) {}
    ListenerList& operator=(const ListenerList&) { return *this; }
    ~ListenerList() {
        if (raise_) raise_->Orphan(std::move(entries_));
    }

    // `owner`, when given, binds the listener to the owner's life.
    Id Add(Handler handler, const Object* owner = nullptr) {
        // Dead listeners go once the list has doubled since they last went: a long-lived list
        // does not collect them, and a list of thousands fills in linear time.
        if (!raise_ && entries_.size() >= sweepAt_) {
            Tidy();
            sweepAt_ = std::max<size_t>(16, 2 * entries_.size());
        }
        const Id id = detail::NextListenerId();
        entries_.push_back(std::make_unique<Entry>(id, std::move(handler), OwnerRef(owner)));
        return id;
    }

    // False when the id is not listed: never added here, removed already, or its owner is gone.
    bool Remove(Id id) {
        auto it = Find(id);
        if (it == entries_.end()) return false;
        const bool listed = (*it)->owner.alive();
        if (raise_)
            MarkRemoved(**it);
        else
            entries_.erase(it);
        return listed;
    }

    void Clear() {
        if (!raise_) {
            entries_.clear();
            return;
        }
        for (auto& e : entries_) MarkRemoved(*e);
    }

    bool Contains(Id id) const {
        auto it = Find(id);
        return it != entries_.end() && (*it)->owner.alive();
    }
    // Listeners that would be called now.
    size_t size() const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(),
                          [](const auto& e) { return !e->removed && e->owner.alive(); }));
    }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        RaiseScope scope(*this);
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = *entries_[i];
            if (e.removed) continue;
            if (!e.owner.alive()) {
                MarkRemoved(e);
                continue;
            }
            try {
                e.handler(args...);
            } catch (...) {
                detail::LogListenerFailure(scope.list ? std::string_view(source_) : "listener",
                                           e.owner.object());
            }
            if (!scope.list) return;  // destroyed by the listener: `this` is gone
        }
    }

private:
    struct Entry {
        Entry(Id i, Handler h, OwnerRef o) : id(i), handler(std::move(h)), owner(std::move(o)) {}
        Id id;
        Handler handler;
        OwnerRef owner;
        bool removed = false;
    };
    // Entries are held by pointer: a listener added during a raise may move the vector, never
    // the entry being called.
    using Entries = std::vector<std::unique_ptr<Entry>>;

    // One raise in progress; raises nest when a listener raises the same list.
    struct RaiseScope {
        explicit RaiseScope(ListenerList& l) : list(&l), outer(l.raise_) { l.raise_ = this; }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        ~RaiseScope() {
            if (list) {
                list->raise_ = outer;
                if (!outer && list->tidy_) list->Tidy();
            } else if (outer) {
                // The entries live on until the outer raise's listener has returned as well.
                outer->Orphan(std::move(orphans));
            }
        }
        void Orphan(Entries entries) {
            list = nullptr;
            for (auto& e : entries) orphans.push_back(std::move(e));
        }
        ListenerList* list;
        RaiseScope* outer;
        Entries orphans;
    };

    // Ids grow with every addition, so the list is sorted by id.
    typename Entries::const_iterator Find(Id id) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const auto& e, Id value) { return e->id < value; });
        if (it == entries_.end() || (*it)->id != id || (*it)->removed) return entries_.end();
        return it;
    }
    void MarkRemoved(Entry& e) {
        e.removed = true;
        tidy_ = true;
    }
    void Tidy() {
        std::erase_if(entries_, [](const auto& e) { return e->removed || !e->owner.alive(); });
        tidy_ = false;
    }

    Entries entries_;
    std::string source_;
    RaiseScope* raise_ = nullptr;
    bool tidy_ = false;
    size_t sweepAt_ = 0;
};

}  // namespace engine
