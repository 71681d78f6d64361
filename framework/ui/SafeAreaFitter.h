#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutRect.h"

namespace tarnwick::Runtime::UI {

// Fits an element's anchors to the part of the screen that no notch or rounded corner covers,
// once at creation. A later change of the safe area (a rotation) needs another Fit().
class SafeAreaFitter final : public engine::Component {
public:
    // Authored: the element fitted; required.
    engine::Ref<engine::LayoutRect> m_target;

    // Sets the anchors to the safe area as fractions of the screen; offsets and position stay,
    // so an element with zero offsets then covers exactly the safe area.
    void Fit();

protected:
    void OnCreate() override { Fit(); }
};

}  // namespace tarnwick::Runtime::UI
