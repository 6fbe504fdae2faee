#pragma once
// Listeners of a notice raised by code: a currency change, a language change, a variable's new
// value. Add returns the id that Remove takes. A notice goes to the listeners in the order they
// were added, over the list as it was when the notice began; one removed meanwhile is not called
// after its removal.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        listeners_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    // Removing an id that is not listed does nothing.
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (IsListed(e.id)) (*e.fn)(args...);
    }
    size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }
    void Clear() { listeners_.clear(); }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    bool IsListed(int id) const {
        for (const Entry& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};
