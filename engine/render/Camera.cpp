/*
 * Keeps active cameras registered, picks the main one and converts points between world, viewport
 * and screen. Viewport x and y run from 0 to 1 across the camera's rectangle, screen x and y are
 * in pixels, and z in both is the depth along the view axis. Screen conversions pass through the
 * viewport ones, and the way back to the world follows a ray instead of inverting the projection.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/render/internal/RenderRegistry.h"

namespace engine {

Camera::~Camera() {
    RenderRegistry::Get().cameras.Remove(&_registrySlot);
}

Camera* Camera::Main() {
    const auto& cameras = RenderRegistry::Get().cameras;
    Camera* best = nullptr;
    std::uint64_t bestSequence = 0;
    for (int i = 0; i < cameras.Size(); ++i) {
        const auto& e = cameras.EntryAt(i);
        if (!e.item->_main || !e.item->IsAlive()) continue;
        // The lowest sequence wins, so the choice does not hang on the order of the registry's
        // entries.
        if (best == nullptr || e.sequence < bestSequence) {
            best = e.item;
            bestSequence = e.sequence;
        }
    }
    return best;
}

void Camera::SetFieldOfView(float degrees) {
    _fov = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    _near = std::max(nearPlane, 1e-4f);
    // Measured from the near plane just clamped, so the two never coincide, which would make the
    // projection divide by zero.
    _far = std::max(farPlane, _near * 1.001f);
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h};
}

int Camera::PixelWidth() const {
    // Adding a half rounds to the nearest pixel: 639.6 gives 640.
    return std::max(1, static_cast<int>(PixelRect().width + 0.5f));
}

int Camera::PixelHeight() const {
    return std::max(1, static_cast<int>(PixelRect().height + 0.5f));
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The transform's scale is left out, so a scaled object does not distort its camera's view.
    const Matrix4 placement =
        glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // GL looks down -z; this camera looks down +z with +x to the right, so z is mirrored.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(_fov), Aspect(), _near, _far);
}

Vector3 Camera::WorldToViewport(const Vector3& world) const {
    const Vector4 eye = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * eye;
    // clip.w is the view depth, near 0 for a point level with the camera. Behind the camera it is
    // negative and x and y come out mirrored, so only a positive z marks a point in front.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreen(const Vector3& world) const {
    return ViewportToScreen(WorldToViewport(world));
}

Vector3 Camera::ViewportToScreen(const Vector3& viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewport(const Vector3& screen) const {
    const Rect r = PixelRect();
    return {(screen.x - r.x) / std::max(r.width, 1e-6f),
            (screen.y - r.y) / std::max(r.height, 1e-6f), screen.z};
}

Vector3 Camera::ViewportToWorld(const Vector3& viewport) const {
    const Ray ray = RayThroughViewport({viewport.x, viewport.y});
    // The ray's direction is not along the view axis away from the centre: scale it so that
    // the point sits at view depth z.
    const float along = glm::dot(ray.direction, GetTransform().Forward());
    // A ray 60 degrees off the axis has an along of 0.5, so it runs 20 units to reach depth 10.
    return ray.origin + ray.direction * (viewport.z / std::max(along, 1e-6f));
}

Vector3 Camera::ScreenToWorld(const Vector3& screen) const {
    return ViewportToWorld(ScreenToViewport(screen));
}

Ray Camera::RayThroughViewport(const Vector2& viewport) const {
    const float tanHalf = std::tan(glm::radians(_fov) * 0.5f);
    // A point on the plane one unit ahead, in the camera's own frame, where +z is forward. With a
    // 90 degree field of view tanHalf is 1, so the top edge lies at y = 1 and the centre at x = y
    // = 0. Field of view and aspect must enter as in ProjectionMatrix, or WorldToViewport and
    // ViewportToWorld would no longer undo each other.
    const Vector3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(),
                        (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    return {t.Position(), glm::normalize(t.Rotation() * local)};
}

Ray Camera::RayThroughScreen(const Vector2& screen) const {
    const Vector3 v = ScreenToViewport({screen.x, screen.y, 0.0f});
    return RayThroughViewport({v.x, v.y});
}

void Camera::OnActivate() {
    RenderRegistry::Get().cameras.Add(this, &_registrySlot);
}

void Camera::OnDeactivate() {
    RenderRegistry::Get().cameras.Remove(&_registrySlot);
}

}  // namespace engine
