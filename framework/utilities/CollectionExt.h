#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Random.h"
#include "framework/utilities/MultiArray.h"

namespace tarnwick::Extensions {

// Helpers for arrays and lists: anything with std::size and an index operator (std::vector,
// std::array, std::span), and the rectangular MultiArray. Members without a generator draw from
// one shared generator, seeded with the tick count when it is first used; the others take an
// engine::Random or anything with the same Next(n) / Next(min, max).
class CollectionExt {
public:
    static engine::Random& SharedRandom();

    // The element at Next(0, count); throws std::out_of_range for an empty collection.
    template <class List>
    static decltype(auto) GetRandom(List& list) {
        return GetRandom(list, SharedRandom());
    }
    template <class List, class Generator>
    static decltype(auto) GetRandom(List& list, Generator& randomSource) {
        const auto count = static_cast<std::int32_t>(std::size(list));
        if (count == 0) throw std::out_of_range("cannot pick from an empty collection");
        return list[static_cast<std::size_t>(randomSource.Next(0, count))];
    }

    // Fisher-Yates from the end: for n = length down to 2, swap n − 1 with Next(n).
    template <class Array>
    static void Shuffle(Array& array) {
        Shuffle(array, SharedRandom());
    }
    template <class Array, class Generator>
    static void Shuffle(Array& array, Generator& seed) {
        using std::swap;
        for (auto n = static_cast<std::int32_t>(std::size(array)); n > 1; --n) {
            const std::int32_t j = seed.Next(n);
            swap(array[static_cast<std::size_t>(n - 1)], array[static_cast<std::size_t>(j)]);
        }
    }

    template <class Array>
    static bool InRange(const Array& array, std::int64_t index) {
        return index >= 0 && index < static_cast<std::int64_t>(std::size(array));
    }
    template <class T>
    static bool InRange(const Array2D<T>& array, int x, int y) {
        return x >= 0 && x < array.GetLength(0) && y >= 0 && y < array.GetLength(1);
    }
    template <class T>
    static bool InRange(const Array3D<T>& array, int x, int y, int z) {
        return x >= 0 && y >= 0 && z >= 0 && x < array.GetLength(0) && y < array.GetLength(1) &&
               z < array.GetLength(2);
    }

    // Every element replaced by a newly constructed default value.
    template <class Array>
    static void FillDefault(Array& array) {
        for (auto& item : array) item = std::remove_reference_t<decltype(item)>{};
    }
    template <class T, int N>
    static void FillDefault(MultiArray<T, N>& array) {
        FillDefault(array.Items());
    }
    // `count` new default values appended.
    template <class T>
    static std::vector<T>& FillDefault(std::vector<T>& list, int count) {
        for (int i = 0; i < count; ++i) list.emplace_back();
        return list;
    }

    // Elements move `by` places toward index 0; the first `by` are lost and the last `by` places
    // take the empty value. `by` must lie within 0..length (std::out_of_range otherwise).
    template <class List>
    static List& ShiftLeft(List& list, int by) {
        const std::size_t n = CheckedShift(list, by);
        for (std::size_t i = 0; i + n < std::size(list); ++i) list[i] = std::move(list[i + n]);
        for (std::size_t i = std::size(list) - n; i < std::size(list); ++i) list[i] = {};
        return list;
    }
    template <class List>
    static List& ShiftRight(List& list, int by) {
        const std::size_t n = CheckedShift(list, by);
        for (std::size_t i = std::size(list); i-- > n;) list[i] = std::move(list[i - n]);
        for (std::size_t i = 0; i < n; ++i) list[i] = {};
        return list;
    }

    template <class Array, class Action>
    static void ForEach(Array& array, Action&& action) {
        for (std::size_t i = 0; i < std::size(array); ++i) action(array[i]);
    }
    template <class Array, class Action>
    static void ForEachReversed(Array& array, Action&& action) {
        for (std::size_t i = std::size(array); i-- > 0;) action(array[i]);
    }

private:
    template <class List>
    static std::size_t CheckedShift(const List& list, int by) {
        if (by < 0 || static_cast<std::size_t>(by) > std::size(list))
            throw std::out_of_range("cannot shift by " + std::to_string(by) + " places");
        return static_cast<std::size_t>(by);
    }
};

}  // namespace tarnwick::Extensions
