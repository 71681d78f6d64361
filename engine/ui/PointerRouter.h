#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputPointerSource.h"
#include "engine/ui/PointerReceivers.h"

namespace engine {

class Canvas;
class Graphic;

// Routes the pointer to on-screen elements once per frame step: a press goes to the topmost
// pointer target under the pointer (canvases in sorting order, later elements over earlier
// ones) or its nearest ancestor that handles presses; the release goes to the element that took
// the press; a release over the element that took the press is a click; moving while held
// drags. The first canvas makes one on a hidden persistent "ui_events" object when none exists.
class PointerRouter final : public Component {
public:
    PointerRouter();
    ~PointerRouter() override;

    static PointerRouter* Current();
    static PointerRouter& Ensure();

    // Null reads the engine's input system. The source is not owned.
    void SetPointerSource(PointerSource* source) { _source = source; }

    // The element (its graphic) that would take a press at a screen point, or null.
    Graphic* GraphicAt(Vector2 screen);
    // Whether the pointer is over an element that takes the pointer.
    bool IsPointerOverElement();

    void OnFrame(float stepSeconds) override;

private:
    const PointerSource& Source() const {
        return _source != nullptr ? *_source : static_cast<const PointerSource&>(_input);
    }
    void RefreshCanvases();
    template <class Handler>
    SceneObject* FindHandler(SceneObject* start);
    template <class Handler, class Call>
    SceneObject* Dispatch(SceneObject* start, Call&& call);

    PointerSource* _source = nullptr;
    InputPointerSource _input;
    std::vector<std::pair<std::uint64_t, Canvas*>> _canvases;
    std::vector<Component*> _handlers;
    Ref<SceneObject> _pressed;
    Ref<SceneObject> _clickTarget;
    Ref<SceneObject> _dragTarget;
    Vector2 _pressPosition{0.0f};
    Vector2 _lastPosition{0.0f};
    bool _hasLast = false;
};

}  // namespace engine
