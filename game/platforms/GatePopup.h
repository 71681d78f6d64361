#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "framework/ui/PopupEvent.h"
#include "game/platforms/PlatformModifier.h"

namespace game {

// Each time its gate answers the crowd, raises a popup of the gate's sign and number ("+3",
// "*2", "/2", "-4") in the gate's colour (lightened), starting where the crowd meets the gate: on
// the line the player falls along, at the gate's height. The gate answers as it would without it.
class GatePopup final : public PlatformModifier {
public:
    // Authored: the event, and the line the player falls along, as its distance from the tower's
    // axis and its angle in degrees (angle a is the point (r cos a, y, -r sin a)).
    engine::Ref<tarnwick::Runtime::UI::PopupEvent> event;
    float fallRadius = 0.0f;
    float fallAngle = 0.0f;

    // "gate_popup", found or made in the current runtime's assets; each raise sets its text,
    // colour and start.
    static tarnwick::Runtime::UI::PopupEvent& Event();
    // On `gate`'s object, raising Event() on the given fall line.
    static GatePopup& AddTo(PlatformBase& gate, float fallRadius, float fallAngle);
    // The gate's colour, opaque and a little lighter.
    static engine::Color TextColour(const engine::Color& gate);
    // The popup's text for a gate; the gate's own label reads the same.
    static void Compose(const PlatformBase& gate, std::string& out);

protected:
    void Init() override;

private:
    std::int32_t Evaluate(std::int32_t count);
    void Raise();

    // Kept between raises, so that composing the text allocates only the first time.
    std::string _text;
};

}  // namespace game
