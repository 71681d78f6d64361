#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "framework/bootstrap/SOSingleton.h"
#include "framework/pooling/Pool.h"
#include "framework/ui/PopupBehaviour.h"
#include "framework/ui/PopupEvent.h"
#include "framework/ui/PopupEventData.h"
#include "framework/ui/PopupTweenData.h"
#include "framework/values/EventBindings.h"

namespace tarnwick::Runtime::UI {

// Shows short floating popups over the game. Once initialized it owns an overlay canvas named
// "popups" and a pool of popup elements (both survive scene loads and stay until the run ends)
// and shows one pooled popup for every raise of its events, until Destruct.
class PopupManager final : public Singletons::SOSingleton<PopupManager> {
public:
    // Authored.
    engine::Template<PopupBehaviour> _popupTemplate;
    PopupTweenData _defaultTweening;
    std::vector<engine::Ref<PopupEvent>> _events;

    // Makes the canvas and the pool (default size, nothing made in advance) and binds to every
    // event, in order; false when the singleton rule refuses.
    bool Initialize() override;
    // Unbinds from the events it bound to; the canvas and the pool stay.
    bool Destruct() override;

    // With the request's own tween settings when it overrides them, else the default ones.
    void DoPopup(const PopupEventData& data);
    // Takes a popup from the pool, dresses it from `data` and lets it fly. Before Initialize
    // there is no pool: an error line, and nothing is shown.
    void DoPopup(const PopupEventData& data, const PopupTweenData& tweenData);

    engine::Canvas* PopupsCanvas() const { return _popupsCanvas.Get(); }
    ObjectPooling::Pool<PopupBehaviour>* PopupPool() const { return _popupPool.get(); }

private:
    // Where a popup starts: the world point's offset from the screen centre in canvas units, or
    // the canvas origin.
    engine::Vector2 StartPosition(const PopupEventData& data) const;
    IEventBinder<PopupEventData>::Callback DoPopupCallback() {
        return IEventBinder<PopupEventData>::Callback::Of<
            static_cast<void (PopupManager::*)(const PopupEventData&)>(&PopupManager::DoPopup)>(
            this);
    }

    engine::Ref<engine::Canvas> _popupsCanvas;
    std::unique_ptr<ObjectPooling::Pool<PopupBehaviour>> _popupPool;
    // The bindings Initialize made, which Destruct undoes.
    EventBindings _bindings;
};

}  // namespace tarnwick::Runtime::UI
