#include "content/ui/InterfaceParts.h"

#include "content/level/LevelFonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"

namespace content {

engine::LayoutRect& InterfaceParts::Canvas(const std::string& name, int sortingOrder) {
    auto& root = engine::SceneObject::Create(name);
    auto& rect = root.AddComponent<engine::LayoutRect>();
    root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaling = root.AddComponent<engine::CanvasScaling>();
    scaling.mode = engine::CanvasScaleMode::FollowScreen;
    // The design's width fills the screen's, as the count label's canvas does.
    scaling.designResolution = kDesign;
    return rect;
}

engine::LayoutRect& InterfaceParts::Stretch(engine::Transform& parent, const std::string& name) {
    auto& rect = engine::SceneObject::Create(name, &parent).AddComponent<engine::LayoutRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeOffset({0.0f, 0.0f});
    return rect;
}

engine::LayoutRect& InterfaceParts::Box(engine::Transform& parent, const std::string& name,
                                        engine::Vector2 anchor, engine::Vector2 position,
                                        engine::Vector2 size) {
    auto& rect = engine::SceneObject::Create(name, &parent).AddComponent<engine::LayoutRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeOffset(size);
    return rect;
}

engine::Image& InterfaceParts::Fill(engine::LayoutRect& element, const engine::Color& colour) {
    auto& image = element.Owner().AddComponent<engine::Image>();
    image.SetColor(colour);
    return image;
}

engine::Label& InterfaceParts::Text(engine::Transform& parent, const std::string& name,
                                    const std::string& text, float size,
                                    const engine::Color& colour) {
    auto& label = Stretch(parent, name).Owner().AddComponent<engine::Label>();
    label.SetFont(&LevelFonts::Bold());
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    label.SetWrap(false);
    label.SetColor(colour);
    label.SetText(text);
    // Words never take a press from the element they sit on.
    label.SetTakesPointer(false);
    return label;
}

}  // namespace content
