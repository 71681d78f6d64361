#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/WorldLabel.h"

namespace game {

// Shows a world label only while its readable side faces the main camera, so that labels on the
// far side of the tower do not show mirrored through the see-through gates.
class CameraFacingText final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::WorldLabel> _text;

    void OnLateFrame(float deltaTime) override;
};

}  // namespace game
