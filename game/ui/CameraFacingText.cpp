/*
 * Each late frame, measures how squarely the label faces the main camera and turns that cosine
 * into an opacity, which switches the label on or off and scales its alpha.
 */
#include "game/ui/CameraFacingText.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

float CameraFacingText::OpacityFor(float facing) const {
    if (!(facing > _fadeFrom)) return 0.0f;
    // An empty or reversed range becomes a hard step and never reaches the division. With 0.3 and
    // 0.6, a facing of 0.45 gives about 0.5.
    if (!(_fullFrom > _fadeFrom) || facing >= _fullFrom) return 1.0f;
    return std::clamp((facing - _fadeFrom) / (_fullFrom - _fadeFrom), 0.0f, 1.0f);
}

void CameraFacingText::OnLateFrame(float /*stepSeconds*/) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || !_text) return;
    // Taken once, before the first fade is written; reading it again later would multiply an
    // already faded alpha.
    if (!_colourKnown) {
        _colour = _text->GetColor();
        _colourKnown = true;
    }
    const engine::Transform& t = GetTransform();
    // Text reads from its -z side.
    const engine::Vector3 readable = -t.Forward();
    const engine::Vector3 toCamera = camera->GetTransform().Position() - t.Position();
    const float length = glm::length(toCamera) * glm::length(readable);
    const float facing = length > 0.0f ? glm::dot(readable, toCamera) / length : 0.0f;
    const float opacity = OpacityFor(facing);
    const bool shown = opacity > 0.0f;
    if (_text->Enabled() != shown) _text->SetEnabled(shown);
    if (!shown) return;
    engine::Color colour = _colour;
    colour.a *= opacity;
    if (_text->GetColor() != colour) _text->SetColor(colour);
}

}  // namespace game
