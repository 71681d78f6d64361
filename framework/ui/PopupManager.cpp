/*
 * Turns popup requests into flying, pooled elements on one persistent canvas. Initialize builds
 * the canvas and pool and binds the events, so a raise reaches the one-argument DoPopup, which
 * picks the tween settings and hands over to the other overload. That one dresses a popup and
 * starts its flight, after which the popup returns itself to the pool.
 */
#include "framework/ui/PopupManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/LayoutRect.h"
#include "framework/utilities/GraphicExt.h"
#include "framework/utilities/VectorExt.h"

namespace tarnwick::Runtime::UI {

bool PopupManager::Initialize() {
    // The base decides first, so a refused instance creates no canvas and binds nothing.
    if (!SOSingleton::Initialize()) return false;
    engine::SceneObject& holder = engine::SceneObject::Create("popups");
    holder.Attach<engine::LayoutRect>();
    engine::Canvas& canvas = holder.Attach<engine::Canvas>();
    holder.Attach<engine::CanvasScaling>();
    engine::Runtime::Current().GetScenes().MakePersistent(holder);
    _popupsCanvas = canvas;
    _popupPool = std::make_unique<ObjectPooling::Pool<PopupBehaviour>>(_popupTemplate,
                                                                       &holder.GetTransform());
    for (const engine::Ref<PopupEvent>& event : _events)
        if (event) _bindings.Bind(event, DoPopupCallback());
    return true;
}

bool PopupManager::Destruct() {
    // A refusal leaves the bindings in place. After success, direct DoPopup calls still work
    // because the pool remains.
    if (!SOSingleton::Destruct()) return false;
    _bindings.UnbindAll();
    return true;
}

void PopupManager::DoPopup(const PopupEventData& data) {
    DoPopup(data, data.overrideTweeningSettings ? data.tweenSettings : _defaultTweening);
}

void PopupManager::DoPopup(const PopupEventData& data, const PopupTweenData& tweenData) {
    if (!_popupPool) {
        engine::Log::Error("PopupManager '" + Name() + "': popups need Initialize first");
        return;
    }
    PopupBehaviour& popup = _popupPool->Get();
    // Text, image, opacity group and layout rect are used unchecked, so the template must set all
    // four.
    popup.text->SetColor(data.color);
    popup.text->SetText(data.useRandomText ? data.randomText() : data.text);
    popup.image->SetSprite(data.sprite ? data.sprite.Get()
                                       : &Extensions::GraphicExt::TransparentTexture());
    // A reused popup may still carry the alpha of its last flight; zero hides it until the tween
    // takes over.
    popup.opacityGroup->SetAlpha(0.0f);
    // The default fraction 0.1 on a screen 1920 pixels wide gives 192.
    popup.layoutRect->SetSizeAlong(engine::RectAxis::Horizontal, data.width());
    const engine::Vector2 start = StartPosition(data);
    popup.layoutRect->SetAnchorOffset(start);
    popup.Fly(start, tweenData);
}

engine::Vector2 PopupManager::StartPosition(const PopupEventData& data) const {
    if (!data.usesWorldPos) return {0.0f, 0.0f};
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Canvas* canvas = _popupsCanvas.Get();
    // Only world-position requests need the camera; without it the popup still appears, at the
    // origin.
    if (camera == nullptr || canvas == nullptr) {
        engine::Log::Error("PopupManager '" + Name() +
                           "': a world-position popup needs a main camera and the popups canvas; "
                           "it starts at the canvas origin");
        return {0.0f, 0.0f};
    }
    return Extensions::VectorExt::FromWorldToCanvasPosition(data.worldPos, *camera, *canvas);
}

}  // namespace tarnwick::Runtime::UI
