#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

// A perspective view along the object's forward (+z) axis with +x to the right and +y up on
// screen. Screen points are pixels from the bottom-left corner of the screen; viewport points are
// fractions of the camera's own rectangle. The z of a projected point is its distance in front of
// the camera along the view axis (negative behind it).
class Camera final : public Component {
public:
    ~Camera() override;

    // The enabled camera marked main that was enabled first, or null.
    static Camera* Main();
    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }

    // Vertical, in degrees; kept within 0.01..179.
    float FieldOfView() const { return _fov; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);

    // Fractions of the screen, default the whole of it.
    const Rect& ViewportRect() const { return _viewport; }
    void SetViewportRect(const Rect& rect) { _viewport = rect; }
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    CameraClear ClearMode() const { return _clear; }
    void SetClearMode(CameraClear clear) { _clear = clear; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }
    // Cameras draw in increasing depth.
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    Vector3 WorldToScreen(const Vector3& world) const;
    Vector3 WorldToViewport(const Vector3& world) const;
    // x, y on screen (or viewport) and z the distance in front of the camera.
    Vector3 ScreenToWorld(const Vector3& screen) const;
    Vector3 ViewportToWorld(const Vector3& viewport) const;
    Vector3 ScreenToViewport(const Vector3& screen) const;
    Vector3 ViewportToScreen(const Vector3& viewport) const;
    Ray RayThroughScreen(const Vector2& screen) const;
    Ray RayThroughViewport(const Vector2& viewport) const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    float _fov = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear _clear = CameraClear::Skybox;
    Color _background{0.19f, 0.3f, 0.47f, 1.0f};
    int _depth = 0;
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
    bool _main = false;
    int _registrySlot = -1;
};

}  // namespace engine
