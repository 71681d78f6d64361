/*
 * Supplies the popup manager shown at gates, with its template, movement and event. Manager finds
 * or makes the shared asset and fills it in; Build is the function behind the template and
 * assembles one popup from a picture, eight edge labels and a white text. Sizes here are shares of
 * the screen's height rather than design units, read when each piece of code runs.
 */
#include "content/ui/GatePopups.h"

#include <array>

#include "content/ui/InterfaceParts.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "game/platforms/GatePopup.h"
#include "game/ui/OutlinedText.h"

namespace content {

namespace {

using tarnwick::Runtime::UI::PopupBehaviour;
using tarnwick::Runtime::UI::PopupManager;

// Starts with empty text. InterfaceParts::Text stretches the label over the root, so the offset
// shifts the whole label without changing its size.
engine::Label& Words(engine::SceneObject& root, const char* name, float size, engine::Vector2 shift,
                     const engine::Color& colour) {
    engine::Label& label = InterfaceParts::Text(root.GetTransform(), name, "", size, colour);
    label.FindComponent<engine::LayoutRect>()->SetAnchorOffset(shift);
    return label;
}

PopupBehaviour& Build(engine::SceneObject& root) {
    // On a screen 1080 high this is 54, which makes the box below 108 wide and 75.6 high.
    const float size = GatePopups::kTextOfScreen * static_cast<float>(engine::Screen::Height());
    auto& rect = root.Attach<engine::LayoutRect>();
    rect.SetSizeOffset({size * 2.0f, size * 1.4f});
    auto& group = root.Attach<engine::OpacityGroup>();
    // Popups drift over buttons; they must never take a press meant for one.
    group.SetBlocksPointer(false);
    auto& popup = root.Attach<PopupBehaviour>();

    auto& picture = engine::SceneObject::Create("image", &root.GetTransform());
    auto& pictureRect = picture.Attach<engine::LayoutRect>();
    // The picture covers the whole popup, whatever size the root has.
    pictureRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    pictureRect.SetSizeOffset({0.0f, 0.0f});
    auto& image = picture.Attach<engine::Image>();
    image.SetTakesPointer(false);

    auto& outlined = root.Attach<game::OutlinedText>();
    // The edge grows with the text: at size 54 the straight copies move 3.78 and the diagonal ones
    // about 2.65 on each axis, so all eight lie at nearly the same distance.
    const float d = size * 0.07f, e = d * 0.7f;
    const engine::Color edge{0.1f, 0.08f, 0.16f, 0.9f};
    const std::array<engine::Vector2, 8> shifts{
        {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}}};
    for (const engine::Vector2& shift : shifts)
        outlined.outline.emplace_back(Words(root, "outline", size, shift, edge));
    engine::Label& text = Words(root, "text", size, {0.0f, 0.0f}, engine::Color::White());
    outlined.text = text;

    // The popup works through these references, so each part it moves, fades or fills has to be
    // wired here.
    popup.layoutRect = rect;
    popup.opacityGroup = group;
    popup.image = image;
    popup.text = engine::Ref<engine::TextLabel>(&text);
    return popup;
}

}  // namespace

PopupManager& GatePopups::Manager() {
    auto& assets = engine::Runtime::Current().Assets();
    // An existing manager is returned as it is. Filling it in again would add the gates' event to
    // its list a second time.
    if (auto* found = assets.Find<PopupManager>("popup_manager")) return *found;
    auto& manager = assets.Create<PopupManager>("popup_manager");
    manager._popupTemplate = Template();
    // The rise is worked out once, for the screen's height at this moment, and stored in the
    // manager.
    manager._defaultTweening = Tweening();
    manager._events.emplace_back(game::GatePopup::Event());
    return manager;
}

tarnwick::Runtime::UI::PopupTweenData GatePopups::Tweening() {
    tarnwick::Runtime::UI::PopupTweenData tween;
    tween.duration = kSeconds;
    // On a screen 1080 high the popup rises 75.6.
    tween.offset = {0.0f, kMetreOfScreen * static_cast<float>(engine::Screen::Height())};
    // Quick off the mark, slowing as it rises.
    tween.positionCurve = engine::Curve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // Over 0.8 seconds the popup is opaque after 0.08 s, stays so until 0.4 s and has faded out at
    // 0.8 s. The zero slopes keep the middle stretch flat.
    tween.alphaCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f},
                                      {0.1f, 1.0f, 0.0f, 0.0f},
                                      {0.5f, 1.0f, 0.0f, 0.0f},
                                      {1.0f, 0.0f, 0.0f, 0.0f}});
    return tween;
}

engine::Template<PopupBehaviour> GatePopups::Template() {
    return {"gate_popup", &Build};
}

}  // namespace content
