#pragma once
#include <string_view>

#include "engine/math/Types.h"
#include "framework/ui/PopupEventData.h"
#include "framework/values/EventObject.h"

namespace tarnwick::Runtime::UI {

// An event asset that asks for a popup. Every raise writes into the one authored payload and
// sends it, so all raises of an event share it: fields a raise does not name keep what the
// authoring or an earlier raise left there. Handlers read the payload during the raise.
class PopupEvent final : public EventObject<PopupEventData> {
public:
    using EventObject<PopupEventData>::Invoke;

    PopupEventData& data() { return _invokeData; }
    const PopupEventData& data() const { return _invokeData; }
    void SetData(const PopupEventData& data) { _invokeData = data; }

    void Invoke(bool usesWorldPos, const engine::Vector3& position, std::string_view text,
                bool usesRandomText, const engine::Color& color);
    // From a world point, with the text given and the payload's colour, never a random text.
    void Invoke(const engine::Vector3& worldPosition, std::string_view text);
    // As above with the payload's text.
    void Invoke(const engine::Vector3& worldPosition);
};

}  // namespace tarnwick::Runtime::UI
