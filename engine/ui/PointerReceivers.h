#pragma once
#include "engine/ui/PointerNotification.h"

namespace engine {

// Components that take pointer notifications implement these. A notification goes to the
// topmost element under the pointer, or to its nearest ancestor with a handler of that kind;
// every enabled handler of that kind on that object gets it.

class IPointerDownReceiver {
public:
    virtual ~IPointerDownReceiver() = default;
    virtual void OnPointerDown(const PointerNotification& data) = 0;
};

// Goes to the element that took the press, wherever the pointer is released.
class IPointerUpReceiver {
public:
    virtual ~IPointerUpReceiver() = default;
    virtual void OnPointerUp(const PointerNotification& data) = 0;
};

// A press and a release on the same element.
class IPointerClickReceiver {
public:
    virtual ~IPointerClickReceiver() = default;
    virtual void OnPointerClick(const PointerNotification& data) = 0;
};

// The pointer moved while held after a press on the element.
class IPointerDragReceiver {
public:
    virtual ~IPointerDragReceiver() = default;
    virtual void OnPointerDrag(const PointerNotification& data) = 0;
};

}  // namespace engine
