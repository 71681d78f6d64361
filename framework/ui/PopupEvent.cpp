#include "framework/ui/PopupEvent.h"

namespace tarnwick::Runtime::UI {

void PopupEvent::Invoke(bool usesWorldPos, const engine::Vector3& position, std::string_view text,
                        bool usesRandomText, const engine::Color& color) {
    PopupEventData& payload = data();
    payload.usesWorldPos = usesWorldPos;
    payload.worldPos = position;
    // Assigning keeps the payload's storage, so a short text costs no allocation.
    payload.text.assign(text);
    payload.useRandomText = usesRandomText;
    payload.color = color;
    Invoke();
}

void PopupEvent::Invoke(const engine::Vector3& worldPosition, std::string_view text) {
    Invoke(true, worldPosition, text, false, data().color);
}

void PopupEvent::Invoke(const engine::Vector3& worldPosition) {
    // The payload's own text is passed into itself; assign copes with that.
    Invoke(worldPosition, data().text);
}

}  // namespace tarnwick::Runtime::UI
