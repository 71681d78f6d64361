#include "content/ui/SettingsTab.h"

#include "content/ui/HudSafeArea.h"
#include "content/ui/InterfaceParts.h"
#include "content/ui/UiShapes.h"
#include "engine/core/BuildScope.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "game/ui/TapButton.h"

namespace content {

namespace {

using tarnwick::Runtime::UI::Menu;
using tarnwick::Runtime::UI::Tab;
using tarnwick::Runtime::UI::ToggleLable;
using P = InterfaceParts;

const engine::Color kShade{0.05f, 0.04f, 0.1f, 0.6f};
const engine::Color kCard{0.97f, 0.95f, 0.92f, 1.0f};
const engine::Color kInk{0.16f, 0.13f, 0.24f, 1.0f};
const engine::Color kTrack{0.72f, 0.7f, 0.74f, 1.0f};
const engine::Color kOn{0.2f, 0.72f, 0.45f, 1.0f};
const engine::Color kButton{0.98f, 0.55f, 0.3f, 1.0f};
const engine::Color kOff{0.36f, 0.33f, 0.44f, 1.0f};

constexpr float kRowWidth = 640.0f;
constexpr float kRowHeight = 120.0f;
constexpr engine::Vector2 kSwitch{190.0f, 96.0f};
constexpr engine::Vector2 kCardSize{760.0f, 660.0f};
// With the turn speeds: their caption and their row below the switches.
constexpr engine::Vector2 kTallCardSize{760.0f, 900.0f};
constexpr engine::Vector2 kSpeedSize{200.0f, 96.0f};
constexpr float kSpeedGap = 20.0f;
constexpr engine::Vector2 kDoneSize{360.0f, 120.0f};

Tab& Gear(engine::Transform& parent) {
    auto& rect = P::Box(parent, "settings_gear", {0.0f, 1.0f},
                        {SettingsTab::kGearMargin, -SettingsTab::kGearMargin},
                        {SettingsTab::kGearSize, SettingsTab::kGearSize});
    // A round badge, like the model icon's on the other side.
    P::Fill(rect, {0.1f, 0.08f, 0.18f, 0.45f}).SetSprite(&UiShapes::Disc());
    // U+2699, the gear, in the bold face.
    P::Text(rect.GetTransform(), "icon", "\u2699", 100.0f, engine::Color::White());
    return rect.Owner().Attach<Tab>();
}

// The word "on" shows with its lit half, never over the plain track.
void ShowOnWord(engine::Toggle& toggle, bool on) {
    if (engine::Transform* word = toggle.GetTransform().Find("on/word"))
        word->Owner().SetActive(on);
}

// A switch: the track, and a lit half that its toggle shows while it is on; a dark half with the
// word "off" stands on the other side while the setting is off.
engine::Toggle& Switch(engine::Transform& row, tarnwick::Runtime::BoolObject& setting) {
    auto& rect = P::Box(row, "switch", {1.0f, 0.5f}, {0.0f, 0.0f}, kSwitch);
    P::Fill(rect, kTrack);
    auto& lit = P::Box(rect.GetTransform(), "on", {1.0f, 0.5f}, {0.0f, 0.0f},
                       {kSwitch.x * 0.5f, kSwitch.y});
    auto& litImage = P::Fill(lit, kOn);
    litImage.SetTakesPointer(false);
    P::Text(lit.GetTransform(), "word", "ON", 40.0f, engine::Color::White());
    auto& dark = P::Box(rect.GetTransform(), "off", {0.0f, 0.5f}, {0.0f, 0.0f},
                        {kSwitch.x * 0.5f, kSwitch.y});
    P::Fill(dark, kOff).SetTakesPointer(false);
    P::Text(dark.GetTransform(), "word", "OFF", 40.0f, engine::Color::White());

    auto& toggle = rect.Owner().Attach<engine::Toggle>();
    toggle.SetGraphic(&litImage);
    auto& mirror = rect.Owner().Attach<ToggleLable>();
    mirror.m_source = setting;
    mirror.m_invertedObject = dark.Owner();
    // The toggle notifies only on a change, so the round trip through the setting ends at once.
    toggle.ValueChanged().Add(
        engine::Delegate<void(bool)>::Of<&ToggleLable::UpdateSource>(&mirror));
    engine::Ref<engine::Toggle> shown(toggle);
    toggle.ValueChanged().Add([shown](bool on) {
        if (shown) ShowOnWord(*shown, on);
    });
    ShowOnWord(toggle, setting.Value());
    return toggle;
}

// A closed panel's switches do not follow their settings, and showing them again does not
// refresh them: each opening shows the settings as they are now (a save read meanwhile, say).
void RefreshOnOpen(Menu& panel, engine::Toggle& toggle, tarnwick::Runtime::BoolObject& setting) {
    engine::Ref<engine::Toggle> shown(toggle);
    engine::Ref<tarnwick::Runtime::BoolObject> source(setting);
    panel._onOpen.Add([shown, source] {
        if (!shown || !source) return;
        shown->SetIsSwitchedOn(source->Value());
        ShowOnWord(*shown, source->Value());
    });
}

void LightSpeeds(const std::vector<engine::Ref<engine::Image>>& speeds, std::int32_t chosen) {
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        engine::Image* face = speeds[i].Get();
        if (face == nullptr) continue;
        const bool lit = static_cast<std::int32_t>(i) == chosen;
        face->SetColor(lit ? kOn : kTrack);
        if (engine::Transform* word = face->GetTransform().Find("text"))
            if (auto* label = word->Owner().FindComponent<engine::Label>())
                label->SetColor(lit ? engine::Color::White() : kInk);
    }
}

// "Turn speed" over three pills; the chosen one is lit. Each opening shows the speed as it is.
std::vector<engine::Ref<engine::Image>> SpeedRow(engine::Transform& card, Menu& panel,
                                                 tarnwick::Runtime::IntObject& speed) {
    auto& caption =
        P::Box(card, "turn_speed", {0.5f, 1.0f}, {0.0f, -440.0f}, {kRowWidth, kRowHeight});
    P::Text(caption.GetTransform(), "text", "Turn speed", 60.0f, kInk)
        .SetAlignment(engine::TextAlignment::MiddleLeft);
    auto& row =
        P::Box(card, "turn_speeds", {0.5f, 1.0f}, {0.0f, -560.0f}, {kRowWidth, kSpeedSize.y});
    std::vector<engine::Ref<engine::Image>> speeds;
    const auto count = static_cast<float>(SettingsTab::kSpeedNames.size());
    const float step = kSpeedSize.x + kSpeedGap;
    for (std::size_t i = 0; i < SettingsTab::kSpeedNames.size(); ++i) {
        const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * step;
        auto& pill = P::Box(row.GetTransform(), SettingsTab::kSpeedNames[i], {0.5f, 0.5f},
                            {x, 0.0f}, kSpeedSize);
        engine::Image& face = P::Fill(pill, kTrack);
        face.SetSprite(&UiShapes::Rounded(kSpeedSize, kSpeedSize.y * 0.5f));
        P::Text(pill.GetTransform(), "text", SettingsTab::kSpeedNames[i], 38.0f, kInk);
        speeds.emplace_back(face);
    }
    engine::Ref<tarnwick::Runtime::IntObject> source(speed);
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        auto& button = speeds[i]->Owner().Attach<game::TapButton>();
        const auto index = static_cast<std::int32_t>(i);
        button._onClick.Add([source, speeds, index] {
            if (!source) return;
            source->SetValue(index);
            LightSpeeds(speeds, source->Value());
        });
    }
    panel._onOpen.Add([source, speeds] {
        if (source) LightSpeeds(speeds, source->Value());
    });
    LightSpeeds(speeds, speed.Value());
    return speeds;
}

engine::Toggle& Row(engine::Transform& card, const char* name, const char* words, float y,
                    tarnwick::Runtime::BoolObject& setting) {
    auto& row = P::Box(card, name, {0.5f, 1.0f}, {0.0f, y}, {kRowWidth, kRowHeight});
    auto& caption = P::Box(row.GetTransform(), "caption", {0.0f, 0.5f}, {0.0f, 0.0f},
                           {kRowWidth - kSwitch.x, kRowHeight});
    auto& text = P::Text(caption.GetTransform(), "text", words, 60.0f, kInk);
    text.SetAlignment(engine::TextAlignment::MiddleLeft);
    return Switch(row.GetTransform(), setting);
}

Tab& DoneButton(engine::Transform& card) {
    auto& rect = P::Box(card, "done", {0.5f, 0.0f}, {0.0f, 50.0f}, kDoneSize);
    P::Fill(rect, kButton).SetSprite(&UiShapes::Rounded(kDoneSize, kDoneSize.y * 0.5f));
    P::Text(rect.GetTransform(), "text", "DONE", 60.0f, engine::Color::White());
    return rect.Owner().Attach<Tab>();
}

}  // namespace

SettingsTab::Parts SettingsTab::Add(engine::Transform& parent,
                                    tarnwick::Runtime::BoolObject& haptics,
                                    tarnwick::Runtime::BoolObject& sound,
                                    tarnwick::Runtime::IntObject* turnSpeed) {
    // The new components start once their fields are set, wherever this is called from.
    const engine::BuildScope scope;
    Parts parts;
    auto& root = P::Stretch(parent, "settings");
    // The gear keeps clear of notches; the shade covers the whole screen.
    auto& safe = P::Stretch(root.GetTransform(), "settings_safe_area");
    HudSafeArea::Add(safe);
    Tab& gear = Gear(safe.GetTransform());

    // The shade takes every press, so nothing below answers while the settings are open.
    auto& panelRect = P::Stretch(root.GetTransform(), "settings_panel");
    P::Fill(panelRect, kShade);
    auto& panel = panelRect.Owner().Attach<Menu>();
    panel._type = Menu::MenuType::Overlay;
    const engine::Vector2 cardSize = turnSpeed != nullptr ? kTallCardSize : kCardSize;
    auto& card = P::Box(panelRect.GetTransform(), "card", {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
    P::Fill(card, kCard).SetSprite(&UiShapes::Rounded(cardSize, 48.0f));
    auto& title =
        P::Box(card.GetTransform(), "title", {0.5f, 1.0f}, {0.0f, -30.0f}, {700.0f, 120.0f});
    parts.title = P::Text(title.GetTransform(), "text", "SETTINGS", 72.0f, kInk);
    parts.haptics = Row(card.GetTransform(), "haptics", "Haptics", -180.0f, haptics);
    parts.sound = Row(card.GetTransform(), "sound", "Sound", -320.0f, sound);
    if (turnSpeed != nullptr) parts.speeds = SpeedRow(card.GetTransform(), panel, *turnSpeed);
    Tab& done = DoneButton(card.GetTransform());
    RefreshOnOpen(panel, *parts.haptics, haptics);
    RefreshOnOpen(panel, *parts.sound, sound);

    gear._menu = panel;
    auto& group = root.Owner().Attach<tarnwick::Runtime::UI::TabGroup>();
    // The done button sits on the panel, not beside the gear, so the group's tabs are listed by
    // hand rather than gathered from its children.
    group._items = {engine::Ref<Tab>(gear), engine::Ref<Tab>(done)};
    parts.group = group;
    parts.gear = gear;
    parts.done = done;
    parts.panel = panel;
    return parts;
}

}  // namespace content
