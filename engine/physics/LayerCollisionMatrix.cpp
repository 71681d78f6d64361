/*
 * Keeps the matrix symmetric by writing every change into both rows, and merges the rows of a
 * whole set of layers.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <bit>

namespace engine {

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (collide) {
        _rows[Index(a)] |= bitB;
        _rows[Index(b)] |= bitA;
    } else {
        _rows[Index(a)] &= ~bitB;
        _rows[Index(b)] &= ~bitA;
    }
}

std::uint32_t LayerCollisionMatrix::Meets(std::uint32_t layers) const {
    std::uint32_t met = 0;
    // rest & (rest - 1) clears the lowest set bit: 0b0110 visits layer 1, then layer 2.
    for (std::uint32_t rest = layers; rest != 0; rest &= rest - 1)
        met |= _rows[static_cast<std::size_t>(std::countr_zero(rest))];
    return met;
}

}  // namespace engine
