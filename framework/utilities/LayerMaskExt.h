#pragma once
#include <cstdint>

namespace tarnwick::Extensions {

class LayerMaskExt {
public:
    // Bit (layer mod 32) of the mask; the shift count wraps the way a 32-bit shift does, so
    // negative layers are defined too.
    static bool ContainsLayer(std::int32_t mask, std::int32_t layer) {
        const auto bit = static_cast<std::uint32_t>(layer % 32) & 31u;
        return (static_cast<std::uint32_t>(mask) >> bit & 1u) != 0;
    }
};

}  // namespace tarnwick::Extensions
