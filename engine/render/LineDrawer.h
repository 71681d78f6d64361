#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

// A polyline drawn as a ribbon that always faces the camera. Width and colour blend from the
// first point to the last.
class LineDrawer final : public Component {
public:
    ~LineDrawer() override;

    int PointCount() const { return static_cast<int>(_points.size()); }
    // New points start at the origin.
    void SetPointCount(int count);
    // Indices outside 0..count-1 throw std::out_of_range.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    void SetPositions(std::span<const Vector3> positions);

    // True: points are world positions; false: they move with the object.
    bool PointsInWorld() const { return _worldSpace; }
    void SetPointsInWorld(bool world) { _worldSpace = world; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float start, float end);
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetColors(const Color& start, const Color& end);

    Material* GetMaterial() const { return _material.Get(); }
    void SetMaterial(Material* material) { _material = Ref<Material>(material); }
    const Material& DrawMaterial() const;

    // Appends the ribbon as triangles facing a camera at `eye`.
    void AppendTriangles(const Vector3& eye, std::vector<ColorVertex>& out) const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Vector3 WorldPoint(int index) const;

    std::vector<Vector3> _points;
    bool _worldSpace = true;
    bool _loop = false;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    Ref<Material> _material;
    int _registrySlot = -1;
};

}  // namespace engine
