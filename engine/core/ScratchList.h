#pragma once
// A list lent for the length of a call and given back empty with its room kept. The activation,
// the destruction and Instantiate fill lists of their own on every call: borrowed, a call
// allocates nothing for them once warm. A call that runs inside another (a callback switching
// objects on) borrows a list of its own. Main thread only, as the scene is.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

#if defined(KNOTWISE_SANITIZE)
// The sanitizer build keeps no list: the room of a kept list still holds the pointers it held,
// which would hide a leaked object from the leak check.
inline constexpr bool kKeepScratchLists = false;
#else
inline constexpr bool kKeepScratchLists = true;
#endif

template <class T>
class ScratchList {
public:
    ScratchList() {
        std::vector<std::vector<T>>& spare = Spare();
        if (!spare.empty()) {
            items_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~ScratchList() {
        // Emptied first: what the list held may run code that borrows a list.
        items_.clear();
        std::vector<std::vector<T>>& spare = Spare();
        if (kKeepScratchLists && items_.capacity() <= kLargestKept && spare.size() < kMostKept)
            spare.push_back(std::move(items_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return items_; }
    const std::vector<T>& operator*() const { return items_; }
    std::vector<T>* operator->() { return &items_; }

private:
    // A list grown past this is let go of rather than kept for ever.
    static constexpr size_t kLargestKept = size_t{1} << 16;
    static constexpr size_t kMostKept = 8;
    static std::vector<std::vector<T>>& Spare() {
        // Never destroyed: an object freed during static teardown may still borrow one.
        static auto* spare = new std::vector<std::vector<T>>();
        return *spare;
    }
    std::vector<T> items_;
};

}  // namespace engine
