/*
 * Builds the on-screen count as a canvas, a box near its top and nine labels in that box: eight
 * shifted dark copies that form the edge and one white text. OutlinedText holds all nine, while
 * NumberLabel is bound to the white one and to the count and prefix assets.
 */
#include "content/ui/CountLabel.h"

#include <array>

#include "content/shared/LevelFonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "game/ui/OutlinedText.h"

namespace content {

namespace {

// Portrait design size; the offsets and font sizes below are in its units.
constexpr engine::Vector2 kReference{1080.0f, 1920.0f};
constexpr float kOutlineWidth = 6.0f;

// Makes one layer of the outlined number. All layers share font, size and alignment and differ
// only in shift and colour, so their glyphs line up and the edge has an even width.
engine::Label& Text(engine::Transform& parent, const char* name, const engine::Vector2& shift,
                    const engine::Color& colour) {
    auto& object = engine::SceneObject::Create(name, &parent);
    auto& rect = object.Attach<engine::LayoutRect>();
    // Anchored to the parent's corners with no extra size, the label is as large as the box, and
    // the shift moves it whole.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeOffset({0.0f, 0.0f});
    rect.SetAnchorOffset(shift);
    auto& label = object.Attach<engine::Label>();
    label.SetFont(&LevelFonts::Bold());
    label.SetFontSize(CountLabel::kFontSize);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    label.SetWrap(false);
    label.SetColor(colour);
    // The count is read, never pressed: taps go to the buttons and screens beneath it.
    label.SetTakesPointer(false);
    return label;
}

}  // namespace

tarnwick::Runtime::UI::NumberLabel& CountLabel::Add(tarnwick::Runtime::IntObject& count,
                                                    tarnwick::Runtime::StringObject& prefix) {
    auto& root = engine::SceneObject::Create("count_ui");
    root.Attach<engine::LayoutRect>();
    // Under the interface's canvas, so that the settings' shade dims it with the rest.
    root.Attach<engine::Canvas>().SetDrawOrder(-1);
    auto& scaler = root.Attach<engine::CanvasScaling>();
    // The whole layout shows in a window of any shape: a landscape one scales it by its height.
    scaler.mode = engine::CanvasScaleMode::FitScreen;
    scaler.designResolution = kReference;

    auto& box = engine::SceneObject::Create("count", &root.GetTransform());
    auto& rect = box.Attach<engine::LayoutRect>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // With the pivot on the top edge, the offset below measures from the screen's top to the box's
    // top, not to its middle.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchorOffset({0.0f, -CountLabel::kBelowTop});
    // 132 times 1.4 gives a box 184.8 units high.
    rect.SetSizeOffset({900.0f, CountLabel::kFontSize * CountLabel::kLineHeight});

    auto& outlined = box.Attach<game::OutlinedText>();
    const engine::Color edge{0.12f, 0.1f, 0.2f, 0.85f};
    // Diagonal copies move 0.7 of the width on both axes: 4.2 and 4.2 units lie about 5.9 from the
    // centre, close to the 6 of the straight ones, so the edge looks round.
    const float d = kOutlineWidth, e = kOutlineWidth * 0.7f;
    const std::array<engine::Vector2, 8> shifts{
        {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}}};
    for (const engine::Vector2& shift : shifts)
        outlined.outline.emplace_back(Text(box.GetTransform(), "outline", shift, edge));
    // Made after the eight copies, so it follows them among the box's children.
    engine::Label& text = Text(box.GetTransform(), "text", {0.0f, 0.0f}, engine::Color::White());
    outlined.text = text;

    auto& label = box.Attach<tarnwick::Runtime::UI::NumberLabel>();
    label._text = engine::Ref<engine::TextLabel>(&text);
    label._intSource = count;
    label._prefix = tarnwick::Runtime::VariableRef<std::string>::Of(prefix);
    return label;
}

}  // namespace content
