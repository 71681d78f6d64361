#include "engine/render/SkyRegions.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// Below this the gradient is so close to its bottom end that no pixel of 8 bits can tell; it also
// absorbs the rounding of the corners' directions.
constexpr float kFlatBelow = -1e-4f;

// Whether a view direction through a point of the far plane (clip x and y) sees the flat bottom.
bool SeesFlat(const Matrix4& inverse, const Vector3& eye, float spread, float x, float y) {
    const Vector4 far = inverse * Vector4(x, y, 1.0f, 1.0f);
    const Vector3 d = Vector3(far) / far.w - eye;
    const float t = d.y / glm::length(d) * spread + 0.5f;
    return std::isfinite(t) && t <= kFlatBelow;
}

}  // namespace

void SkyRegions::Find(const Matrix4& inverseViewProjection, const Vector3& eye, float spread,
                      std::vector<Rect>& out) {
    out.clear();
    std::array<std::array<bool, kColumns + 1>, kRows + 1> flat{};
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kColumns; ++i)
            flat[j][i] = SeesFlat(inverseViewProjection, eye, spread,
                                  2.0f * static_cast<float>(i) / kColumns - 1.0f,
                                  2.0f * static_cast<float>(j) / kRows - 1.0f);
    // The rectangles that reach the top of the row before, as indices into `out`.
    std::array<int, kColumns> open{}, next{};
    int openCount = 0;
    for (int j = 0; j < kRows; ++j) {
        int nextCount = 0;
        for (int i = 0; i < kColumns;) {
            auto cellFlat = [&](int c) {
                return flat[j][c] && flat[j][c + 1] && flat[j + 1][c] && flat[j + 1][c + 1];
            };
            if (cellFlat(i)) {
                ++i;
                continue;
            }
            int end = i + 1;
            while (end < kColumns && !cellFlat(end)) ++end;
            const float x = static_cast<float>(i) / kColumns;
            const float width = static_cast<float>(end - i) / kColumns;
            const float y = static_cast<float>(j) / kRows;
            int grown = -1;
            for (int k = 0; k < openCount; ++k) {
                const Rect& r = out[static_cast<std::size_t>(open[k])];
                if (r.x == x && r.width == width) grown = open[k];
            }
            if (grown >= 0) {
                out[static_cast<std::size_t>(grown)].height += 1.0f / kRows;
            } else {
                grown = static_cast<int>(out.size());
                out.emplace_back(x, y, width, 1.0f / kRows);
            }
            next[nextCount++] = grown;
            i = end;
        }
        open = next;
        openCount = nextCount;
    }
}

}  // namespace engine
