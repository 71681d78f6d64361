#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Which scene-object layers meet in contacts: for each of the 32 layers, a mask of the layers it
// collides with (bit b for layer b). The matrix is symmetric; every pair collides until told
// otherwise. Layers are checked by the callers.
class LayerCollisionMatrix {
public:
    static constexpr int kLayers = 32;

    LayerCollisionMatrix() { _rows.fill(~std::uint32_t{0}); }

    static bool IsLayer(int layer) { return layer >= 0 && layer < kLayers; }
    bool Collide(int a, int b) const { return ((_rows[Index(a)] >> b) & 1u) != 0; }
    void Set(int a, int b, bool collide);
    std::uint32_t Mask(int layer) const { return _rows[Index(layer)]; }
    // Every layer that at least one of `layers` (a set of layer bits) collides with.
    std::uint32_t Meets(std::uint32_t layers) const;

private:
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }

    std::array<std::uint32_t, kLayers> _rows{};
};

}  // namespace engine
