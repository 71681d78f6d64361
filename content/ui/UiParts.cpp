/*
 * Builds canvases, boxes, labels, buttons and icons by creating a scene object, giving it a layout
 * rectangle and attaching the components it needs. Places are anchors, fractions of the parent:
 * two different anchors stretch an element with its parent, while two equal ones pin it to a point
 * and leave its size to the size offset. Larger pieces reuse the smaller builders, as outlined
 * text does with nine labels and an icon with its figures. Boxes and labels let presses through; a
 * button's face takes them.
 */
#include "content/ui/UiParts.h"

#include <array>

#include "content/shared/LevelFonts.h"
#include "content/ui/UiShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "game/ui/OutlinedText.h"

namespace content {

namespace {

constexpr float kButtonWidth = 460.0f;
constexpr float kButtonHeight = 150.0f;
const engine::Color kFigure{1.0f, 1.0f, 1.0f, 0.95f};
const engine::Color kRim{0.1f, 0.08f, 0.18f, 0.9f};
// The rim's width as a share of the font size.
constexpr float kRimShare = 0.06f;

// Sets neither anchors nor size, so each caller must set both.
engine::LayoutRect& Element(engine::Transform& parent, const std::string& name) {
    auto& object = engine::SceneObject::Create(name, &parent);
    return object.Attach<engine::LayoutRect>();
}

}  // namespace

engine::Transform& UiParts::Canvas(const std::string& name, int drawOrder) {
    auto& root = engine::SceneObject::Create(name);
    root.Attach<engine::LayoutRect>();
    root.Attach<engine::Canvas>().SetDrawOrder(drawOrder);
    auto& scaler = root.Attach<engine::CanvasScaling>();
    // The whole layout shows in a window of any shape: a landscape one scales it by its height.
    scaler.mode = engine::CanvasScaleMode::FitScreen;
    scaler.designResolution = {kDesignWidth, kDesignHeight};
    return root.GetTransform();
}

void UiParts::Stretch(engine::LayoutRect& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The size offset adds to the span between the anchors, so zero makes the element exactly as
    // large as its parent.
    rect.SetSizeOffset({0.0f, 0.0f});
}

engine::Image& UiParts::Box(engine::Transform& parent, const std::string& name,
                            engine::Vector2 lowAnchor, engine::Vector2 highAnchor) {
    engine::LayoutRect& rect = Element(parent, name);
    rect.SetAnchors(lowAnchor, highAnchor);
    rect.SetSizeOffset({0.0f, 0.0f});
    auto& image = rect.Owner().Attach<engine::Image>();
    image.SetTakesPointer(false);
    return image;
}

engine::Label& UiParts::Text(engine::Transform& parent, const std::string& name,
                             const std::string& text, float fontSize, engine::Vector2 at,
                             const engine::Color& colour) {
    engine::LayoutRect& rect = Element(parent, name);
    rect.SetAnchors(at, at);
    // Equal anchors span nothing, so this is the whole size: the design width, and for a font size
    // of 80 a height of 112.
    rect.SetSizeOffset({kDesignWidth, fontSize * 1.4f});
    auto& label = rect.Owner().Attach<engine::Label>();
    label.SetFont(&LevelFonts::Bold());
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    label.SetWrap(false);
    label.SetColor(colour);
    label.SetTakesPointer(false);
    label.SetText(text);
    return label;
}

engine::Label& UiParts::OutlinedText(engine::Transform& parent, const std::string& boxName,
                                     const std::string& name, const std::string& text,
                                     float fontSize, engine::Vector2 at,
                                     const engine::Color& colour) {
    engine::LayoutRect& box = Element(parent, boxName);
    box.SetAnchors(at, at);
    box.SetSizeOffset({kDesignWidth, fontSize * 1.4f});
    auto& outlined = box.Owner().Attach<game::OutlinedText>();
    // For a font size of 88, d is 5.28 and e about 3.7. A diagonal shift of 0.7 d on both axes is
    // about 0.99 d long, which keeps the rim evenly wide all round.
    const float d = fontSize * kRimShare, e = d * 0.7f;
    const std::array<engine::Vector2, 8> shifts{
        {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}}};
    // The copies are made before the text itself because later siblings draw on top; the other way
    // round the rim would cover the letters.
    for (const engine::Vector2& shift : shifts) {
        engine::Label& copy =
            Text(box.GetTransform(), "outline", text, fontSize, {0.5f, 0.5f}, kRim);
        copy.FindComponent<engine::LayoutRect>()->SetAnchorOffset(shift);
        outlined.outline.emplace_back(copy);
    }
    engine::Label& label = Text(box.GetTransform(), name, text, fontSize, {0.5f, 0.5f}, colour);
    outlined.text = label;
    return label;
}

game::TapButton& UiParts::Button(engine::Transform& parent, const std::string& name,
                                 const std::string& caption, const engine::Color& colour,
                                 engine::Vector2 at) {
    engine::LayoutRect& rect = Element(parent, name);
    rect.SetAnchors(at, at);
    rect.SetSizeOffset({kButtonWidth, kButtonHeight});
    auto& face = rect.Owner().Attach<engine::Image>();
    // A corner radius of half the height, 75 of 150, makes the short ends half circles.
    face.SetSprite(&UiShapes::Rounded({kButtonWidth, kButtonHeight}, kButtonHeight * 0.5f));
    face.SetColor(colour);
    // The caption over the face takes no pointer, so a tap on the words still lands here.
    face.SetTakesPointer(true);
    Text(rect.GetTransform(), "caption", caption, 80.0f, {0.5f, 0.5f});
    return rect.Owner().Attach<game::TapButton>();
}

namespace {

// A little figure like the game's own: a round head over a rounded body, standing on `foot`
// (fractions of the parent) and `height` high.
void Figure(engine::Transform& parent, float x, float foot, float height, float width) {
    const float head = height * 0.34f;
    engine::Image& body = UiParts::Box(parent, "figure", {x - width * 0.5f, foot},
                                       {x + width * 0.5f, foot + height - head * 0.9f});
    body.SetSprite(&UiShapes::Disc());
    body.SetColor(kFigure);
    // The head is a child of the body, so its anchors are fractions of the body and values above 1
    // lie on top of it. Dividing by the body's height converts the units: for a height of 0.46 the
    // head is 0.156 and the body 0.319 of the icon, so the head spans about 0.49 of the body.
    engine::Image& top = UiParts::Box(body.GetTransform(), "head", {0.15f, 1.0f},
                                      {0.85f, 1.0f + head / (height - head * 0.9f)});
    top.SetSprite(&UiShapes::Disc());
    top.SetColor(kFigure);
}

}  // namespace

engine::SceneObject& UiParts::CrowdIcon(engine::Transform& parent) {
    engine::Image& icon = Box(parent, "crowd", {0.0f, 0.0f}, {1.0f, 1.0f});
    // The box serves as the figures' common parent; full transparency keeps it from painting a
    // rectangle behind them.
    icon.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // Two behind, one in front, so that it reads as a group and never as a pause sign.
    Figure(icon.GetTransform(), 0.32f, 0.3f, 0.46f, 0.2f);
    Figure(icon.GetTransform(), 0.68f, 0.3f, 0.46f, 0.2f);
    // Made last so that it covers the other two where they overlap; its lower foot and larger size
    // bring it forward.
    Figure(icon.GetTransform(), 0.5f, 0.16f, 0.56f, 0.24f);
    return icon.Owner();
}

engine::SceneObject& UiParts::CharacterIcon(engine::Transform& parent) {
    engine::Image& icon = Box(parent, "character", {0.0f, 0.0f}, {1.0f, 1.0f});
    icon.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // At 0.34 of the width against 0.24 for the widest in the crowd, the single figure reads as
    // the bigger one.
    Figure(icon.GetTransform(), 0.5f, 0.14f, 0.72f, 0.34f);
    return icon.Owner();
}

}  // namespace content
