#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"

class ListExtension {
public:
    // `count` items drawn at random with the engine's generator, in the order drawn. With
    // duplicates any count can be drawn from a non-empty list. Without, an item already taken is
    // drawn again; the list must then hold `count` items, and `count` distinct ones, which is
    // checked first so the draw always ends.
    template <class T>
    static std::vector<T> GetRandom(const std::vector<T>& list, int count, bool allowDuplicates) {
        if (list.empty()) throw std::invalid_argument("List is empty or null.");
        if (!allowDuplicates && static_cast<int>(list.size()) < count)
            throw std::invalid_argument("List is not enough " + std::to_string(count) + " items.");
        if (count < 0) throw std::out_of_range("count must not be negative");
        if (!allowDuplicates && CountDistinct(list) < count)
            throw std::invalid_argument("List is not enough " + std::to_string(count) +
                                        " distinct items.");

        std::vector<T> result;
        result.reserve(count);
        std::vector<T> taken;
        while (static_cast<int>(result.size()) < count) {
            const T& item = list[engine::Random::Range(0, static_cast<int>(list.size()))];
            bool seen = std::find(taken.begin(), taken.end(), item) != taken.end();
            if (allowDuplicates || !seen) {
                result.push_back(item);
                if (!seen) taken.push_back(item);
            }
        }
        return result;
    }

private:
    template <class T>
    static int CountDistinct(const std::vector<T>& list) {
        std::vector<T> distinct;
        for (const T& x : list)
            if (std::find(distinct.begin(), distinct.end(), x) == distinct.end())
                distinct.push_back(x);
        return static_cast<int>(distinct.size());
    }
};
