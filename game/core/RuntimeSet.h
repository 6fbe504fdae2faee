#pragma once
// A list of items shared through a data asset, filled at run time.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

template <class T>
class RuntimeSet : public engine::DataAsset {
public:
    RuntimeSet() { items.reserve(10); }

    std::vector<T> items;

    // Duplicates stay in the list.
    void AddItem(T item) { items.push_back(std::move(item)); }
    // Removes the first equal item; nothing when it is absent.
    void RemoveItem(const T& item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it != items.end()) items.erase(it);
    }
    // The empty value when the list is empty; std::out_of_range for an index outside a
    // non-empty list.
    T GetItem(int index) const {
        if (items.empty()) return T{};
        if (index < 0 || static_cast<size_t>(index) >= items.size())
            throw std::out_of_range("Index was out of range: " + std::to_string(index) + " of " +
                                    std::to_string(items.size()) + " items");
        return items[static_cast<size_t>(index)];
    }
};
