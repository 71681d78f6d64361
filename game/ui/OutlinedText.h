#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace game {

// Keeps copies of a label's text behind it, shifted a few units around, so that light text
// reads over any sky. The copies follow the text in the late frame step of the frame it changed.
class OutlinedText final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Label> text;
    std::vector<engine::Ref<engine::Label>> outline;

    void OnLateFrame(float stepSeconds) override;
};

}  // namespace game
