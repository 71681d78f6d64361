/*
 * Holds a line's points, widths and colours and turns them into flat ribbons that face the eye.
 * The line is in the render registry while active, and AppendTriangles builds world-space
 * triangles from the current points at each call.
 */
#include "engine/render/LineDrawer.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/internal/RenderRegistry.h"

namespace engine {

LineDrawer::~LineDrawer() {
    RenderRegistry::Get().lines.Remove(&_registrySlot);
}

// Points that remain keep their positions, new ones start at the origin, and a negative count
// empties the line.
void LineDrawer::SetPointCount(int count) {
    _points.resize(static_cast<std::size_t>(std::max(0, count)), Vector3(0.0f));
}

Vector3 LineDrawer::GetPosition(int index) const {
    if (index < 0 || index >= PointCount())
        throw std::out_of_range("line has no point " + std::to_string(index));
    return _points[static_cast<std::size_t>(index)];
}

void LineDrawer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PointCount())
        throw std::out_of_range("line has no point " + std::to_string(index));
    _points[static_cast<std::size_t>(index)] = position;
}

void LineDrawer::SetPositions(std::span<const Vector3> positions) {
    _points.assign(positions.begin(), positions.end());
}

void LineDrawer::SetWidth(float start, float end) {
    _startWidth = std::max(0.0f, start);
    _endWidth = std::max(0.0f, end);
}

void LineDrawer::SetColors(const Color& start, const Color& end) {
    _startColor = start;
    _endColor = end;
}

const Material& LineDrawer::DrawMaterial() const {
    if (const Material* m = _material.Get()) return *m;
    // Built on first use, shared by all lines without a material and never deleted.
    static const Material* fallback = [] {
        auto* m = new Material(Shader::Line());
        m->SetName("default line");
        return m;
    }();
    return *fallback;
}

// The index wraps, so in a loop of 4 points index 4 is point 0 again. The line must have at least
// one point.
Vector3 LineDrawer::WorldPoint(int index) const {
    const Vector3& p = _points[static_cast<std::size_t>(index % PointCount())];
    return _worldSpace ? p : GetTransform().LocalToWorldPoint(p);
}

void LineDrawer::AppendTriangles(const Vector3& eye, std::vector<ColorVertex>& out) const {
    const int n = PointCount();
    if (n < 2) return;
    const int segments = _loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = WorldPoint(i), b = WorldPoint(i + 1);
        const Vector3 along = b - a;
        // The side is at right angles to both the segment and the view to its middle, which turns
        // the ribbon's flat face to the eye.
        Vector3 side = glm::cross(along, (a + b) * 0.5f - eye);
        const float len = glm::length(side);
        // A segment of no length, or one seen exactly end on, has no side direction, and dividing
        // by its length would give invalid numbers.
        if (len < 1e-9f) continue;
        side /= len;
        // Width and colour run by segment number, not by distance. Three open points give 0, 0.5
        // and 1, so widths 2 to 4 make the middle 3 wide, 1.5 to each side.
        const float ta = static_cast<float>(i) / segments,
                    tb = static_cast<float>(i + 1) / segments;
        const Vector3 sa = side * (0.5f * (_startWidth + (_endWidth - _startWidth) * ta));
        const Vector3 sb = side * (0.5f * (_startWidth + (_endWidth - _startWidth) * tb));
        const Vector4 ca = Lerp(_startColor, _endColor, ta).ToVector();
        const Vector4 cb = Lerp(_startColor, _endColor, tb).ToVector();
        const ColorVertex v0{a - sa, {0, 0}, ca}, v1{a + sa, {0, 1}, ca};
        const ColorVertex v2{b + sb, {1, 1}, cb}, v3{b - sb, {1, 0}, cb};
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

void LineDrawer::OnActivate() {
    RenderRegistry::Get().lines.Add(this, &_registrySlot);
}

void LineDrawer::OnDeactivate() {
    RenderRegistry::Get().lines.Remove(&_registrySlot);
}

}  // namespace engine
