#include "content/ui/UiParts.h"

#include "content/level/LevelFonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"

namespace content {

namespace {

constexpr float kButtonWidth = 420.0f;
constexpr float kButtonHeight = 150.0f;
const engine::Color kFigure{1.0f, 1.0f, 1.0f, 0.95f};

engine::LayoutRect& Element(engine::Transform& parent, const std::string& name) {
    auto& object = engine::SceneObject::Create(name, &parent);
    return object.AddComponent<engine::LayoutRect>();
}

}  // namespace

engine::Transform& UiParts::Canvas(const std::string& name, int sortingOrder) {
    auto& root = engine::SceneObject::Create(name);
    root.AddComponent<engine::LayoutRect>();
    root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaling>();
    scaler.mode = engine::CanvasScaleMode::FollowScreen;
    scaler.designResolution = {kDesignWidth, kDesignHeight};
    return root.GetTransform();
}

void UiParts::Stretch(engine::LayoutRect& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeOffset({0.0f, 0.0f});
}

engine::Image& UiParts::Box(engine::Transform& parent, const std::string& name,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::LayoutRect& rect = Element(parent, name);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeOffset({0.0f, 0.0f});
    auto& image = rect.Owner().AddComponent<engine::Image>();
    image.SetTakesPointer(false);
    return image;
}

engine::Label& UiParts::Text(engine::Transform& parent, const std::string& name,
                             const std::string& text, float fontSize, engine::Vector2 at,
                             const engine::Color& colour) {
    engine::LayoutRect& rect = Element(parent, name);
    rect.SetAnchors(at, at);
    rect.SetSizeOffset({kDesignWidth, fontSize * 1.4f});
    auto& label = rect.Owner().AddComponent<engine::Label>();
    label.SetFont(&LevelFonts::Bold());
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    label.SetWrap(false);
    label.SetColor(colour);
    label.SetTakesPointer(false);
    label.SetText(text);
    return label;
}

TapButton& UiParts::Button(engine::Transform& parent, const std::string& name,
                           const std::string& caption, const engine::Color& colour,
                           engine::Vector2 at) {
    engine::LayoutRect& rect = Element(parent, name);
    rect.SetAnchors(at, at);
    rect.SetSizeOffset({kButtonWidth, kButtonHeight});
    auto& face = rect.Owner().AddComponent<engine::Image>();
    face.SetColor(colour);
    face.SetTakesPointer(true);
    Text(rect.GetTransform(), "caption", caption, 80.0f, {0.5f, 0.5f});
    return rect.Owner().AddComponent<TapButton>();
}

engine::SceneObject& UiParts::CrowdIcon(engine::Transform& parent) {
    engine::Image& icon = Box(parent, "crowd", {0.0f, 0.0f}, {1.0f, 1.0f});
    icon.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    for (float x : {0.2f, 0.5f, 0.8f})
        Box(icon.GetTransform(), "figure", {x - 0.1f, 0.15f}, {x + 0.1f, 0.65f}).SetColor(kFigure);
    return icon.Owner();
}

engine::SceneObject& UiParts::CharacterIcon(engine::Transform& parent) {
    engine::Image& icon = Box(parent, "character", {0.0f, 0.0f}, {1.0f, 1.0f});
    icon.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    Box(icon.GetTransform(), "figure", {0.38f, 0.1f}, {0.62f, 0.9f}).SetColor(kFigure);
    return icon.Owner();
}

}  // namespace content
