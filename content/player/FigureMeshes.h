#pragma once
#include "engine/render/Mesh.h"

namespace content {

// The player's low-poly figures, feet at the origin, facing −z (toward the camera).
class FigureMeshes {
public:
    static constexpr float kSegmentHeight = 0.35f;
    static constexpr float kCharacterHeight = 0.95f;
    // Where a figure's head sits on its texture: the body takes the picture below this height.
    static constexpr float kHeadRowStart = 0.72f;

    // A crowd figure: a capsule body and a sphere head, under 100 triangles.
    static engine::Mesh& Segment(engine::Mesh& out);
    // The same figure in under half the triangles, for where it is only a few pixels tall.
    static engine::Mesh& FarSegment(engine::Mesh& out);
    // The single character: body, arms and head. Blend shape 0 ("wide") widens the body and
    // carries the arms out with it; the head keeps its size.
    static engine::Mesh& Character(engine::Mesh& out);
};

}  // namespace content
