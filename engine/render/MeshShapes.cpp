/*
 * Builds simple solids centred on the origin, replacing whatever the given mesh held. Each shape
 * collects vertices and indices in a local Builder, by way of Face for flat parts and Strip for
 * smooth ones, and Into hands them to the mesh at the end. Wall, FlatRing and Lathe are the shared
 * parts in between. Callers of these helpers supply outward directions, and Triangle settles the
 * winding from them.
 */
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles; every triangle is wound so that it faces `outward`, which
// keeps the winding right without reasoning about each face's vertex order.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    // Vertices are not merged: two faces that meet at an edge each add their own, which lets them
    // differ in normal and uv.
    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward) {
        const Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Strips that meet at a pole leave triangles without area; they would cost vertex work.
        if (glm::dot(n, n) < 1e-14f) return;
        // Swapping two corners reverses the winding. The test needs only the rough side of
        // `outward`, not its length.
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // A flat four-cornered face, corners in order around its edge.
    void Face(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
              const Vector3& outward) {
        // `outward` must not be zero, since normalising it would give NaN normals.
        const Vector3 n = glm::normalize(outward);
        const std::uint32_t a = Vertex(p0, n, {0, 0}), b = Vertex(p1, n, {1, 0}),
                            c = Vertex(p2, n, {1, 1}), d = Vertex(p3, n, {0, 1});
        // The split runs along the diagonal p0 to p2, which is why the corners have to follow the
        // edge; crossed corners would give overlapping triangles.
        Triangle(a, b, c, n);
        Triangle(a, c, d, n);
    }

    // Two rows of vertices with their own normals, joined into a strip of quads.
    void Strip(const std::vector<std::uint32_t>& lower, const std::vector<std::uint32_t>& upper) {
        // Both rows need the same number of vertices, as only the lower one's length is checked.
        // Rows of n vertices give n - 1 quads.
        for (std::size_t i = 0; i + 1 < lower.size(); ++i) {
            // The sum of the four corner normals stands for the quad's outside, so a wall whose
            // normals point inward also gets triangles facing inward.
            const Vector3 outward = normals[lower[i]] + normals[lower[i + 1]] + normals[upper[i]] +
                                    normals[upper[i + 1]];
            Triangle(lower[i], lower[i + 1], upper[i + 1], outward);
            Triangle(lower[i], upper[i + 1], upper[i], outward);
        }
    }

    Mesh& Into(Mesh& mesh) {
        // Clearing first removes old sub-meshes and blend shapes, and positions go in before
        // triangles because the indices are checked against them. The arrays are moved out, so a
        // builder fills one mesh only.
        mesh.Clear();
        mesh.SetPositions(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUvs(std::move(uvs));
        mesh.SetTriangles(std::move(indices));
        return mesh;
    }
};

// Angle 0 lies on +x and 90 on -z; the minus sign sets that direction of turn, which the end faces
// of RingSector rely on.
Vector3 OnCircle(float radius, float degrees, float y) {
    const float a = degrees * kPi / 180.0f;
    return {radius * std::cos(a), y, -radius * std::sin(a)};
}

Vector3 Radial(float degrees) {
    return OnCircle(1.0f, degrees, 0.0f);
}

// A flat annulus (or disc) between two radii at height y over the given angles.
void FlatRing(Builder& b, float inner, float outer, float y, float start, float sweep, int sides,
              const Vector3& normal) {
    for (int i = 0; i < sides; ++i) {
        // A slice's end angle uses the same formula as the next one's start, so their shared
        // corners match exactly and leave no crack. Four sides over 360 degrees give slices 0 to
        // 90, 90 to 180 and so on.
        const float a0 = start + sweep * i / sides, a1 = start + sweep * (i + 1) / sides;
        // Without a hole the inner edge shrinks to the centre, so one triangle per slice replaces
        // the quad.
        if (inner <= 0.0f) {
            const std::uint32_t c = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
            const std::uint32_t p = b.Vertex(OnCircle(outer, a0, y), normal, {0, 0});
            const std::uint32_t q = b.Vertex(OnCircle(outer, a1, y), normal, {1, 0});
            b.Triangle(c, p, q, normal);
            continue;
        }
        b.Face(OnCircle(inner, a0, y), OnCircle(outer, a0, y), OnCircle(outer, a1, y),
               OnCircle(inner, a1, y), normal);
    }
}

// A smooth vertical wall at `radius`; normals point away from the axis, or toward it if `inward`.
void Wall(Builder& b, float radius, float height, float start, float sweep, int sides,
          bool inward) {
    std::vector<std::uint32_t> lower, upper;
    // One more column than sides: on a full circle the last column repeats the first one's place
    // but has u = 1 instead of 0. Sharing it would run the whole texture backwards across the last
    // side.
    for (int i = 0; i <= sides; ++i) {
        const float a = start + sweep * i / sides;
        const Vector3 n = Radial(a) * (inward ? -1.0f : 1.0f);
        const float u = static_cast<float>(i) / sides;
        lower.push_back(b.Vertex(OnCircle(radius, a, -height * 0.5f), n, {u, 0}));
        upper.push_back(b.Vertex(OnCircle(radius, a, height * 0.5f), n, {u, 1}));
    }
    b.Strip(lower, upper);
}

// Rows of latitude of a sphere-like surface from the south pole up; `at(row, latitude in
// -90..90, longitude)` places each vertex.
template <class At>
void Lathe(Builder& b, int segments, const std::vector<float>& latitudes, At&& at) {
    std::vector<std::uint32_t> previous;
    for (std::size_t r = 0; r < latitudes.size(); ++r) {
        std::vector<std::uint32_t> row;
        // The seam column is doubled here as in Wall, so a row has segments + 1 vertices, even at
        // a pole where they all coincide.
        for (int s = 0; s <= segments; ++s) {
            const float lon = 360.0f * s / segments;
            Vector3 p, n;
            at(r, latitudes[r], lon, p, n);
            row.push_back(b.Vertex(
                p, n, {static_cast<float>(s) / segments, (latitudes[r] + 90.0f) / 180.0f}));
        }
        // The first row has nothing below it to join; each later row closes the band under it.
        if (!previous.empty()) b.Strip(previous, row);
        previous = std::move(row);
    }
}

}  // namespace

Mesh& MeshShapes::Box(Mesh& mesh, const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n(0.0f);
            n[axis] = sign;
            // The two other axes in cyclic order: for y (1) they are z (2) and x (0).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float su, float sv) {
                Vector3 p(0.0f);
                p[axis] = sign * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                return p;
            };
            // Six faces with four corners each give 24 vertices, so edges stay sharp. The corner
            // order is the same for both signs; Triangle turns the faces that would look inward.
            b.Face(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
        }
    return b.Into(mesh);
}

Mesh& MeshShapes::Cylinder(Mesh& mesh, float radius, float height, int sides) {
    return Ring(mesh, 0.0f, radius, height, sides);
}

Mesh& MeshShapes::Ring(Mesh& mesh, float innerRadius, float outerRadius, float height, int sides) {
    // Fewer than three sides would enclose no volume.
    sides = std::max(sides, 3);
    Builder b;
    Wall(b, outerRadius, height, 0.0f, 360.0f, sides, false);
    // With an inner radius of 0 there is no inner wall and FlatRing closes the ends as discs,
    // which is how Cylinder gets its solid shape.
    if (innerRadius > 0.0f) Wall(b, innerRadius, height, 0.0f, 360.0f, sides, true);
    FlatRing(b, innerRadius, outerRadius, height * 0.5f, 0.0f, 360.0f, sides, {0, 1, 0});
    FlatRing(b, innerRadius, outerRadius, -height * 0.5f, 0.0f, 360.0f, sides, {0, -1, 0});
    return b.Into(mesh);
}

Mesh& MeshShapes::RingSector(Mesh& mesh, float innerRadius, float outerRadius, float height,
                             float startDegrees, float sweepDegrees, int sides) {
    // One side is enough here, because the two end faces close the shape.
    sides = std::max(sides, 1);
    Builder b;
    Wall(b, outerRadius, height, startDegrees, sweepDegrees, sides, false);
    if (innerRadius > 0.0f) Wall(b, innerRadius, height, startDegrees, sweepDegrees, sides, true);
    FlatRing(b, innerRadius, outerRadius, height * 0.5f, startDegrees, sweepDegrees, sides,
             {0, 1, 0});
    FlatRing(b, innerRadius, outerRadius, -height * 0.5f, startDegrees, sweepDegrees, sides,
             {0, -1, 0});
    const float y = height * 0.5f;
    const float end = startDegrees + sweepDegrees;
    // The end faces look along the tangent, away from the sector's middle.
    const Vector3 startOut =
        glm::cross(Radial(startDegrees), Vector3(0, 1, 0)) * (sweepDegrees > 0 ? 1.0f : -1.0f);
    const Vector3 endOut =
        -glm::cross(Radial(end), Vector3(0, 1, 0)) * (sweepDegrees > 0 ? 1.0f : -1.0f);
    b.Face(OnCircle(innerRadius, startDegrees, -y), OnCircle(outerRadius, startDegrees, -y),
           OnCircle(outerRadius, startDegrees, y), OnCircle(innerRadius, startDegrees, y),
           startOut);
    b.Face(OnCircle(innerRadius, end, -y), OnCircle(outerRadius, end, -y),
           OnCircle(outerRadius, end, y), OnCircle(innerRadius, end, y), endOut);
    return b.Into(mesh);
}

Mesh& MeshShapes::Sphere(Mesh& mesh, float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // Two rings are the least that leave a row between the poles: latitudes -90, 0 and 90.
    rings = std::max(rings, 2);
    std::vector<float> latitudes;
    for (int r = 0; r <= rings; ++r) latitudes.push_back(-90.0f + 180.0f * r / rings);
    Builder b;
    Lathe(b, segments, latitudes, [&](std::size_t, float lat, float lon, Vector3& p, Vector3& n) {
        const float la = lat * kPi / 180.0f;
        // Cosine and sine of the latitude make this a unit vector, so it serves as the normal and,
        // scaled by the radius, as the position.
        n = Radial(lon) * std::cos(la) + Vector3(0, std::sin(la), 0);
        p = n * radius;
    });
    return b.Into(mesh);
}

Mesh& MeshShapes::Capsule(Mesh& mesh, float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // `height` includes both caps: height 2 with radius 0.5 leaves caps shifted by 0.5 each way. A
    // height below twice the radius gives 0, and the result is a plain sphere of that radius.
    const float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<float> latitudes;
    for (int r = 0; r <= capRings; ++r) latitudes.push_back(-90.0f + 90.0f * r / capRings);
    for (int r = 0; r <= capRings; ++r) latitudes.push_back(90.0f * r / capRings);
    Builder b;
    // The equator appears twice, once closing each cap; the band between the two copies is the
    // capsule's straight middle.
    const std::size_t firstUpperRow = static_cast<std::size_t>(capRings) + 1;
    Lathe(b, segments, latitudes,
          [&](std::size_t row, float lat, float lon, Vector3& p, Vector3& n) {
              const bool upper = row >= firstUpperRow;
              const float la = lat * kPi / 180.0f;
              n = Radial(lon) * std::cos(la) + Vector3(0, std::sin(la), 0);
              p = n * radius + Vector3(0, upper ? half : -half, 0);
          });
    return b.Into(mesh);
}

Mesh& MeshShapes::Quad(Mesh& mesh, float width, float height) {
    Builder b;
    const float w = width * 0.5f, h = height * 0.5f;
    // Seen from +z these corners run counter-clockwise, so Triangle swaps them to face -z. The
    // quad has that one side only and shows nothing from behind when back faces are culled.
    b.Face({-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {0, 0, -1});
    return b.Into(mesh);
}

}  // namespace engine
