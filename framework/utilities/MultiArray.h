/*
 * Provides a bounds-checked array of two or more dimensions over a single std::vector. The lengths
 * are set at construction, and both access operators turn their indices into one position through
 * Offset(), which does the range checking.
 */
#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::Extensions {

// A rectangular array of N dimensions, dimension 0 outermost, stored in one block. Element access
// is checked and throws std::out_of_range.
template <class T, int N>
class MultiArray {
    static_assert(N >= 2, "a one-dimensional array is a std::vector or std::array");

public:
    // With every length zero, any element access throws.
    MultiArray() { _lengths.fill(0); }
    template <class... Lengths>
    requires(sizeof...(Lengths) == N) explicit MultiArray(Lengths... lengths)
        : _lengths{static_cast<int>(lengths)...} {
        std::size_t count = 1;
        for (int length : _lengths) {
            // Tested before the cast, which would turn a negative length into a huge count. A
            // length of zero is allowed and gives an array without elements.
            if (length < 0) throw std::invalid_argument("array lengths cannot be negative");
            count *= static_cast<std::size_t>(length);
        }
        _items.resize(count);
    }

    int GetLength(int dimension) const {
        if (dimension < 0 || dimension >= N) throw std::out_of_range("no such array dimension");
        return _lengths[dimension];
    }
    int Length() const { return static_cast<int>(_items.size()); }

    template <class... Indices>
    requires(sizeof...(Indices) == N) T& operator()(Indices... indices) {
        return _items[Offset({static_cast<int>(indices)...})];
    }
    template <class... Indices>
    requires(sizeof...(Indices) == N) const T& operator()(Indices... indices) const {
        return _items[Offset({static_cast<int>(indices)...})];
    }

    // Every element, dimension 0 outermost.
    std::vector<T>& Items() { return _items; }
    const std::vector<T>& Items() const { return _items; }

private:
    std::size_t Offset(const std::array<int, N>& indices) const {
        std::size_t offset = 0;
        // Each pass scales by the current length and adds the index: with lengths (2, 3, 4), the
        // indices (1, 2, 3) give 1, then 1 × 3 + 2 = 5, then 5 × 4 + 3 = 23, the last of 24
        // elements.
        for (int d = 0; d < N; ++d) {
            if (indices[d] < 0 || indices[d] >= _lengths[d])
                throw std::out_of_range("array index " + std::to_string(indices[d]) +
                                        " outside dimension " + std::to_string(d));
            offset = offset * static_cast<std::size_t>(_lengths[d]) +
                     static_cast<std::size_t>(indices[d]);
        }
        return offset;
    }

    std::array<int, N> _lengths;
    // Its size must stay the product of _lengths: Offset() checks against the lengths alone, so
    // resizing through Items() would break element access.
    std::vector<T> _items;
};

template <class T>
using Array2D = MultiArray<T, 2>;
template <class T>
using Array3D = MultiArray<T, 3>;

}  // namespace tarnwick::Extensions
