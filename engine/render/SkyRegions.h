#pragma once
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Rect.h"

namespace engine {

// Where in a camera's view the sky's gradient shows. The sky shades a pixel by how far its view
// direction climbs (t = elevation × spread + 0.5, clamped); wherever t stays at 0 it is the flat
// bottom colour, which a clear lays down for next to nothing, while shading a pixel costs a
// software rasteriser about as much as a small mesh does. The view is cut into a grid; a cell is
// left to the clear only when all four of its corners look into the flat part. That part is a
// convex cone of directions and the directions across a cell are the blends of its corners', so
// no pixel inside such a cell can see the gradient.
class SkyRegions {
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 16;

    // Replaces `out` with the rectangles of the viewport (0..1 on each axis, origin bottom-left)
    // that must be shaded: cells side by side in a row join into one, and runs of equal span in
    // rows one above the other too. `inverseViewProjection` takes clip coordinates to the world,
    // `eye` is where the view directions start. Cells whose corners do not give finite directions
    // are shaded.
    static void Find(const Matrix4& inverseViewProjection, const Vector3& eye, float spread,
                     std::vector<Rect>& out);
};

}  // namespace engine
