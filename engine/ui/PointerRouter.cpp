#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
PointerRouter* current = nullptr;
}

PointerRouter::PointerRouter() {
    // The first router built becomes the current one. Later ones leave it in place, and the
    // destructor clears it only for the router that holds it.
    if (current == nullptr) current = this;
    _canvases.reserve(8);
    _handlers.reserve(8);
}

PointerRouter::~PointerRouter() {
    if (current == this) current = nullptr;
}

PointerRouter* PointerRouter::Current() {
    return current;
}

PointerRouter& PointerRouter::Ensure() {
    if (current != nullptr) return *current;
    SceneObject& holder = SceneObject::Create("ui_events");
    holder.SetHidden(true);
    Runtime::Current().GetScenes().MakePersistent(holder);
    return holder.Attach<PointerRouter>();
}

void PointerRouter::RefreshCanvases() {
    const auto& canvases = Canvas::Enabled();
    _canvases.clear();
    for (int i = 0; i < canvases.Size(); ++i)
        if (canvases[i]->IsAlive() && canvases[i]->IsRoot())
            _canvases.emplace_back(canvases.EntryAt(i).sequence, canvases[i]);
    // Topmost first: higher sorting order, then the canvas enabled later.
    std::sort(_canvases.begin(), _canvases.end(), [](const auto& a, const auto& b) {
        const int oa = a.second->DrawOrder(), ob = b.second->DrawOrder();
        return oa != ob ? oa > ob : a.first > b.first;
    });
    for (auto& [sequence, canvas] : _canvases) canvas->Refresh();
}

Graphic* PointerRouter::GraphicAt(Vector2 screen) {
    RefreshCanvases();
    for (auto& [sequence, canvas] : _canvases) {
        const auto& nodes = canvas->Nodes();
        // Searched from the back, so of two overlapping graphics in a canvas the later node wins.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (it->blocksPointer && it->graphic->TakesPointer() && it->Contains(screen))
                return it->graphic;
    }
    return nullptr;
}

bool PointerRouter::IsPointerOverElement() {
    PointerState p;
    return Source().Read(p) && GraphicAt(p.position) != nullptr;
}

template <class Handler>
SceneObject* PointerRouter::FindHandler(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr;) {
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (c.IsAlive() && c.IsLive() && dynamic_cast<Handler*>(&c) != nullptr) return o;
        }
        Transform* parent = o->GetTransform().Parent();
        o = parent != nullptr ? &parent->Owner() : nullptr;
    }
    return nullptr;
}

template <class Handler, class Call>
SceneObject* PointerRouter::Dispatch(SceneObject* start, Call&& call) {
    SceneObject* target = FindHandler<Handler>(start);
    if (target == nullptr) return nullptr;
    // Handlers may add or remove components: call the ones there were when this began.
    _handlers.clear();
    for (int i = 0; i < target->ComponentCount(); ++i) {
        Component& c = target->ComponentAt(i);
        if (c.IsAlive() && c.IsLive() && dynamic_cast<Handler*>(&c) != nullptr)
            _handlers.push_back(&c);
    }
    const std::vector<Component*> handlers = _handlers;
    for (Component* c : handlers)
        if (c->IsAlive()) Guard("pointer handler", [&] { call(*dynamic_cast<Handler*>(c)); });
    return target;
}

void PointerRouter::OnFrame(float /*stepSeconds*/) {
    PointerState p;
    if (!Source().Read(p)) return;
    const Vector2 delta = _hasLast ? p.position - _lastPosition : Vector2(0.0f);
    _lastPosition = p.position;
    _hasLast = true;
    if (!p.down && !p.up && !(p.held && delta != Vector2(0.0f) && _dragTarget)) return;

    Graphic* hit = GraphicAt(p.position);
    SceneObject* over = hit != nullptr ? &hit->Owner() : nullptr;
    PointerNotification data;
    data.position = p.position;
    data.delta = delta;
    data.hovered = Ref<SceneObject>(over);

    if (p.down) {
        _pressPosition = p.position;
        _pressed = Ref<SceneObject>(over);
        data.pressPosition = _pressPosition;
        data.pressed = _pressed;
        Dispatch<IPointerDownReceiver>(over,
                                       [&](IPointerDownReceiver& h) { h.OnPointerDown(data); });
        _clickTarget = Ref<SceneObject>(FindHandler<IPointerClickReceiver>(over));
        _dragTarget = Ref<SceneObject>(FindHandler<IPointerDragReceiver>(over));
    }
    data.pressPosition = _pressPosition;
    data.pressed = _pressed;
    if (p.held && !p.down && delta != Vector2(0.0f) && _dragTarget)
        Dispatch<IPointerDragReceiver>(_dragTarget.Get(),
                                       [&](IPointerDragReceiver& h) { h.OnPointerDrag(data); });
    if (p.up) {
        if (_pressed)
            Dispatch<IPointerUpReceiver>(_pressed.Get(),
                                         [&](IPointerUpReceiver& h) { h.OnPointerUp(data); });
        if (_clickTarget && FindHandler<IPointerClickReceiver>(over) == _clickTarget.Get())
            Dispatch<IPointerClickReceiver>(
                _clickTarget.Get(), [&](IPointerClickReceiver& h) { h.OnPointerClick(data); });
        _pressed = nullptr;
        _clickTarget = nullptr;
        _dragTarget = nullptr;
    }
}

}  // namespace engine
