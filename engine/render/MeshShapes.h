#pragma once
#include "engine/render/Mesh.h"

namespace engine {

// Procedural low-poly meshes, centred on the origin with the vertical (y) axis as their axis.
// Each fills `mesh` (replacing what it held) and returns it. Angles of ring sectors follow the
// turn convention of the game: angle a is the point (r cos a, y, -r sin a), so growing angles go
// clockwise seen from above. Counts below their minimum are raised to it.
class MeshShapes {
public:
    static Mesh& Box(Mesh& mesh, const Vector3& size = Vector3(1.0f));
    // Smooth side, flat caps; `sides` at least 3.
    static Mesh& Cylinder(Mesh& mesh, float radius, float height, int sides = 24);
    // An annulus of the given thickness; an inner radius of 0 gives a solid disc.
    static Mesh& Ring(Mesh& mesh, float innerRadius, float outerRadius, float height,
                      int sides = 32);
    // The part of a ring from `startDegrees` over `sweepDegrees`, closed at both ends.
    static Mesh& RingSector(Mesh& mesh, float innerRadius, float outerRadius, float height,
                            float startDegrees, float sweepDegrees, int sides = 4);
    // `segments` around (at least 3), `rings` from pole to pole (at least 2).
    static Mesh& Sphere(Mesh& mesh, float radius = 0.5f, int segments = 12, int rings = 8);
    // Total height includes both caps; a height below twice the radius gives a sphere.
    static Mesh& Capsule(Mesh& mesh, float radius, float height, int segments = 10,
                         int capRings = 3);
    // In the x-y plane, seen from -z (facing a camera that looks along +z).
    static Mesh& Quad(Mesh& mesh, float width = 1.0f, float height = 1.0f);
};

}  // namespace engine
