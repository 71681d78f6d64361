#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Types.h"

namespace tarnwick::Extensions::Types {

// A fixed-size three-dimensional grid, kept as nested one-dimensional arrays: the cell (x, y, z)
// is m_x[x].m_y[y].m_z[z]. Every cell starts as a default-constructed T. A cell is "none" when T
// can be empty (a pointer, a checked reference, an optional) and is; plain values are never none.
//
// Indices outside the grid are refused with std::out_of_range, negative sizes with
// std::invalid_argument. Neighbour look-ups are computed in 64 bits, so a cell at the edge of the
// int range has no neighbour beyond it rather than one that wrapped around.
template <class T>
requires std::is_default_constructible_v<T>
class SerializableArray3D {
    // std::vector<bool> packs its elements and has no bool& to hand out; a bool grid keeps each
    // flag in a small record instead.
    struct BoolCell {
        bool value = false;
    };

public:
    using Element = std::conditional_t<std::is_same_v<T, bool>, BoolCell, T>;
    struct Y {
        std::vector<Element> m_z;
    };
    struct X {
        std::vector<Y> m_y;
    };

    explicit SerializableArray3D(const engine::Vector3Int& size) : m_size(size) {
        if (size.x < 0 || size.y < 0 || size.z < 0)
            throw std::invalid_argument("a grid's size cannot be negative");
        m_x.resize(static_cast<std::size_t>(size.x));
        for (X& x : m_x) {
            x.m_y.resize(static_cast<std::size_t>(size.y));
            for (Y& y : x.m_y) y.m_z.resize(static_cast<std::size_t>(size.z));
        }
    }
    SerializableArray3D(int sizeX, int sizeY, int sizeZ)
        : SerializableArray3D(engine::Vector3Int(sizeX, sizeY, sizeZ)) {}

    const engine::Vector3Int& Size() const { return m_size; }
    // The nested arrays, for serializers.
    const std::vector<X>& Grid() const { return m_x; }

    const T& operator()(int x, int y, int z) const { return Cell(x, y, z); }
    // The cells are not const; only this accessor's access path was.
    T& operator()(int x, int y, int z) {
        return const_cast<T&>(std::as_const(*this).Cell(x, y, z));
    }

    bool InRange(int x, int y, int z) const {
        return Contains(std::int64_t{x}, std::int64_t{y}, std::int64_t{z});
    }
    bool InRange(const engine::Vector3Int& indexes) const {
        return InRange(indexes.x, indexes.y, indexes.z);
    }

    // Every cell that is not none, z outermost and x innermost.
    std::vector<T> GetItems() const {
        std::vector<T> items;
        for (int z = 0; z < m_size.z; ++z)
            for (int y = 0; y < m_size.y; ++y)
                for (int x = 0; x < m_size.x; ++x) {
                    const T& item = At(x, y, z);
                    if (!IsNone(item)) items.push_back(item);
                }
        return items;
    }

    // The cell one step from `neighbourOf` toward `neighbourDirection`, each component of which
    // counts only by its sign: one of the 26 surrounding cells, or the cell itself for a zero
    // direction. False with `neighbour` none when that cell is outside the grid; otherwise
    // `neighbour` is the cell and the answer is whether it is not none.
    bool TryGetNeighbour(const engine::Vector3Int& neighbourOf,
                         const engine::Vector3Int& neighbourDirection, T& neighbour) const {
        const std::int64_t x = std::int64_t{neighbourOf.x} + Step(neighbourDirection.x);
        const std::int64_t y = std::int64_t{neighbourOf.y} + Step(neighbourDirection.y);
        const std::int64_t z = std::int64_t{neighbourOf.z} + Step(neighbourDirection.z);
        if (!Contains(x, y, z)) {
            neighbour = T{};
            return false;
        }
        neighbour = At(x, y, z);
        return !IsNone(neighbour);
    }

    static bool IsNone(const T& item) {
        if constexpr (requires { item.has_value(); })
            return !item.has_value();
        else if constexpr (requires { item == nullptr; })
            return item == nullptr;
        else
            return false;
    }

private:
    bool Contains(std::int64_t x, std::int64_t y, std::int64_t z) const {
        return x >= 0 && x < m_size.x && y >= 0 && y < m_size.y && z >= 0 && z < m_size.z;
    }
    static std::int64_t Step(int direction) { return direction > 0 ? 1 : direction < 0 ? -1 : 0; }
    static std::size_t Index(std::int64_t i) { return static_cast<std::size_t>(i); }

    // Unchecked: callers have tested the indices.
    const T& At(std::int64_t x, std::int64_t y, std::int64_t z) const {
        const Element& e = m_x[Index(x)].m_y[Index(y)].m_z[Index(z)];
        if constexpr (std::is_same_v<T, bool>)
            return e.value;
        else
            return e;
    }

    const T& Cell(int x, int y, int z) const {
        if (!InRange(x, y, z))
            throw std::out_of_range("grid cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                    ", " + std::to_string(z) + ") is outside a grid of size (" +
                                    std::to_string(m_size.x) + ", " + std::to_string(m_size.y) +
                                    ", " + std::to_string(m_size.z) + ")");
        return At(x, y, z);
    }

    engine::Vector3Int m_size;
    std::vector<X> m_x;
};

}  // namespace tarnwick::Extensions::Types
