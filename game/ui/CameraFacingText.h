#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/WorldLabel.h"

namespace game {

// Shows a world label only while its readable side faces the main camera squarely enough to
// read, so that labels on the far side of the tower do not show mirrored through the see-through
// gates and labels seen edge-on do not show as slivers. Between `_fadeFrom` and `_fullFrom` (the
// cosine of the angle between the label's readable side and the way to the camera) it fades in.
class CameraFacingText final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::WorldLabel> _text;
    float _fadeFrom = 0.3f;
    float _fullFrom = 0.6f;

    // The label's opacity, as a share of its own, for a facing cosine.
    float OpacityFor(float facing) const;

    void OnLateFrame(float stepSeconds) override;

private:
    bool _colourKnown = false;
    engine::Color _colour;
};

}  // namespace game
