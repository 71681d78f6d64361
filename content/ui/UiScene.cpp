#include "content/ui/UiScene.h"

#include <string>

#include "content/shared/GameAssets.h"
#include "content/ui/CountLabel.h"
#include "content/ui/DragLesson.h"
#include "content/ui/HudSafeArea.h"
#include "content/ui/InterfaceParts.h"
#include "content/ui/LevelCurtain.h"
#include "content/ui/LevelProgressBar.h"
#include "content/ui/PanelEntrance.h"
#include "content/ui/ResultBeats.h"
#include "content/ui/SettingsTab.h"
#include "content/ui/StartPulse.h"
#include "content/ui/UiParts.h"
#include "content/ui/UiShapes.h"
#include "content/ui/UiSounds.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/Menu.h"
#include "framework/ui/MenuGroup.h"
#include "framework/ui/NumberLabel.h"
#include "framework/ui/UIEvents.h"
#include "framework/utilities/ActionExt.h"
#include "framework/values/EventListener.h"
#include "game/level/LevelProgress.h"
#include "game/ui/PauseControl.h"

namespace content {

namespace {

using tarnwick::Runtime::EventListener;
using tarnwick::Runtime::UI::Menu;
using tarnwick::Runtime::UI::MenuGroup;

struct Screens {
    engine::Ref<MenuGroup> group;
    engine::Ref<Menu> start;
    engine::Ref<Menu> win;
    engine::Ref<Menu> fail;
    engine::Ref<engine::Label> hint;
    engine::Ref<engine::Label> advice;
    engine::Ref<engine::Label> best;
};

const engine::Color kPanelColour{0.13f, 0.11f, 0.24f, 0.96f};
// Titles in the light tone, buttons in the deep one, so that white captions read on them.
const engine::Color kGood{0.45f, 0.9f, 0.52f, 1.0f};
const engine::Color kGoodButton{0.16f, 0.66f, 0.34f, 1.0f};
const engine::Color kBad{1.0f, 0.45f, 0.42f, 1.0f};
const engine::Color kBadButton{0.85f, 0.26f, 0.26f, 1.0f};
const engine::Color kHint{0.86f, 0.84f, 0.92f, 1.0f};
const engine::Color kAdvice{0.7f, 0.68f, 0.8f, 1.0f};
const engine::Color kBest{1.0f, 0.84f, 0.3f, 1.0f};

// The panels sit in the lower part of the screen, clear of the truck and of the crowd's jump
// into it, which the finish camera frames in the middle.
constexpr engine::Vector2 kPanelSize{900.0f, 600.0f};
constexpr float kPanelAboveBottom = 120.0f;
// From the top of the safe area to the middle of the level number, in design units.
constexpr float kLevelBelowTop = 62.0f;
constexpr float kLevelFontSize = 68.0f;

Menu& AddMenu(engine::Transform& group, const char* name) {
    auto& object = engine::SceneObject::Create(name, &group);
    UiParts::Stretch(object.Attach<engine::LayoutRect>());
    auto& menu = object.Attach<Menu>();
    menu._type = Menu::MenuType::Main;
    return menu;
}

// The whole screen takes the tap, as soon as the finger touches it; the level decides whether
// the request is honoured.
void FillStartScreen(Menu& menu, const GameAssets& game, LevelCurtain& curtain) {
    engine::Transform& screen = menu.GetTransform();
    engine::Image& catcher = UiParts::Box(screen, "tap_area", {0.0f, 0.0f}, {1.0f, 1.0f});
    catcher.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    catcher.SetTakesPointer(true);
    auto& touch = catcher.Owner().Attach<tarnwick::Runtime::UI::UIEvents>();
    engine::Ref<tarnwick::Runtime::EventObject<>> request(game.level.levelStartRequest);
    engine::Ref<LevelCurtain> ready(curtain);
    // Only once the tower stands: a tap during the switch would start a level nobody sees.
    touch.m_onPointerDown.Add([request, ready](const engine::PointerNotification&) {
        if (request && ready && ready->Ready()) request->Invoke();
    });
    // Low in the lower third, below the first gates, and rimmed so that it reads over them.
    engine::Label& words =
        UiParts::OutlinedText(screen, "tap_to_play", "words", "TAP TO PLAY", 88.0f, {0.5f, 0.13f});
    StartPulse::Add(*words.GetTransform().Parent()->Owner().FindComponent<engine::LayoutRect>());
}

// A panel in the middle with a title and one button to go on.
void FillPanel(Menu& menu, const char* title, const engine::Color& accent,
               const engine::Color& buttonColour, const char* buttonName, const char* buttonText,
               tarnwick::Runtime::EventObject<>& onPress) {
    engine::Transform& screen = menu.GetTransform();
    auto& card =
        InterfaceParts::Box(screen, "panel", {0.5f, 0.0f}, {0.0f, kPanelAboveBottom}, kPanelSize);
    // Clear of a home indicator at the bottom of the screen.
    HudSafeArea::Wrap(card);
    engine::Image& panel = InterfaceParts::Fill(card, kPanelColour);
    panel.SetSprite(&UiShapes::Rounded(kPanelSize, 56.0f));
    panel.SetTakesPointer(true);
    UiParts::Text(panel.GetTransform(), "title", title, 92.0f, {0.5f, 0.8f}, accent);
    game::TapButton& button =
        UiParts::Button(panel.GetTransform(), buttonName, buttonText, buttonColour, {0.5f, 0.2f});
    button._event = engine::Ref<tarnwick::Runtime::EventObject<>>(&onPress);
    button._sound = engine::Ref<tarnwick::Runtime::Audio::AudioEvent>(UiSounds::Get().click);
    engine::Ref<Menu> self(menu);
    // Gone at once, so that a second tap cannot ask twice.
    button._onClick.Add([self] {
        if (self) self->Close();
    });
}

engine::Transform& PanelOf(Menu& menu) {
    return *menu.GetTransform().Find("panel_safe_area/panel");
}

// The count that reached the truck, under the win panel's title, and the level's best below it.
engine::Label& AddFinishCount(Menu& menu, const GameAssets& game) {
    engine::Transform& panel = PanelOf(menu);
    engine::Label& text = UiParts::Text(panel, UiNames::kFinishCount, "", 76.0f, {0.5f, 0.6f});
    auto& number = text.Owner().Attach<tarnwick::Runtime::UI::NumberLabel>();
    number._text = engine::Ref<engine::TextLabel>(&text);
    number._intSource = engine::Ref<tarnwick::Runtime::DataObject<std::int32_t>>(game.level.count);
    number._postfix = tarnwick::Runtime::VariableRef<std::string>(std::string(" in the truck"));
    return UiParts::Text(panel, UiNames::kBestCount, "", 60.0f, {0.5f, 0.43f}, kBest);
}

// The menus are made before the group so that the group finds them when it is created.
Screens AddScreens(engine::Transform& canvas, const GameAssets& game, LevelCurtain& curtain) {
    auto& object = engine::SceneObject::Create("screens", &canvas);
    UiParts::Stretch(object.Attach<engine::LayoutRect>());
    object.SetActive(false);
    Screens screens;
    screens.start = AddMenu(object.GetTransform(), UiNames::kStartScreen);
    FillStartScreen(*screens.start, game, curtain);
    screens.win = AddMenu(object.GetTransform(), UiNames::kWinPanel);
    FillPanel(*screens.win, "Level complete!", kGood, kGoodButton, UiNames::kNextButton, "NEXT",
              *game.nextLevelRequest);
    screens.best = AddFinishCount(*screens.win, game);
    screens.fail = AddMenu(object.GetTransform(), UiNames::kFailPanel);
    FillPanel(*screens.fail, "Level failed", kBad, kBadButton, UiNames::kRetryButton, "RETRY",
              *game.retryRequest);
    // Where the win panel tells the count, what went wrong and what to do about it.
    screens.hint = UiParts::Text(PanelOf(*screens.fail), UiNames::kFailHint, "Mind the red gates",
                                 50.0f, {0.5f, 0.6f}, kHint);
    screens.advice =
        UiParts::Text(PanelOf(*screens.fail), "advice", "", 44.0f, {0.5f, 0.46f}, kAdvice);
    auto& group = object.Attach<MenuGroup>();
    group.RefreshItems();
    group._openMenuAtStart = true;
    group._startMenu = screens.start;
    screens.group = group;
    PanelEntrance::Add(*screens.win, object);
    PanelEntrance::Add(*screens.fail, object);
    object.SetActive(true);
    return screens;
}

// The level number large at the top and the level's progress below it, inside the safe area.
tarnwick::Runtime::UI::ProgressBar& AddHud(engine::Transform& screen, const GameAssets& game) {
    auto& hud = engine::SceneObject::Create("hud", &screen).Attach<engine::LayoutRect>();
    HudSafeArea::Add(hud);
    engine::Transform& canvas = hud.GetTransform();
    auto& bar = LevelProgressBar::Add(canvas, game::LevelProgress::Value());
    engine::Label& level = UiParts::OutlinedText(canvas, "level_number", UiNames::kLevelLabel, "",
                                                 kLevelFontSize, {0.5f, 1.0f});
    level.GetTransform().Parent()->Owner().FindComponent<engine::LayoutRect>()->SetAnchorOffset(
        {0.0f, -kLevelBelowTop});
    auto& number = level.Owner().Attach<tarnwick::Runtime::UI::NumberLabel>();
    number._text = engine::Ref<engine::TextLabel>(&level);
    number._intSource =
        engine::Ref<tarnwick::Runtime::DataObject<std::int32_t>>(game.level.levelNumber);
    number._prefix = tarnwick::Runtime::VariableRef<std::string>(std::string("Level "));
    return bar;
}

EventListener<>& Listen(engine::SceneObject& on, tarnwick::Runtime::EventObject<>& event) {
    auto& listener = on.Attach<EventListener<>>();
    listener._events.emplace_back(event);
    return listener;
}

void OpenLater(EventListener<>& listener, const engine::Ref<Menu>& menu, float delay) {
    engine::Ref<EventListener<>> owner(listener);
    listener._response.Add([owner, menu, delay] {
        if (!owner) return;
        tarnwick::Extensions::ActionExt::DelayedInvoke(
            [menu] {
                if (menu) menu->Open();
            },
            delay, *owner);
    });
}

// A new level shows the start screen; the start hides it; the end brings up a panel after its
// beat. A request for another level closes the curtain at once.
void AddFlow(const Screens& screens, const GameAssets& game, LevelCurtain& curtain,
             ResultBeats& beats, DragLesson& lesson) {
    engine::SceneObject& on = screens.group->Owner();
    engine::Ref<LevelCurtain> cover(curtain);
    engine::Ref<ResultBeats> result(beats);
    engine::Ref<DragLesson> teach(lesson);
    Listen(on, *game.afterLevelLoad)._response.Add([menu = screens.start, cover, result] {
        if (cover) cover->LevelLoaded();
        if (result) result->NewLevel();
        if (menu) menu->Open();
    });
    Listen(on, *game.level.levelStart)._response.Add([menu = screens.start, teach] {
        if (menu) menu->Close();
        if (teach) teach->Begin();
    });
    auto& ended = Listen(on, *game.level.levelWin);
    ended._events.emplace_back(*game.level.levelFail);
    ended._response.Add([teach] {
        if (teach) teach->End();
    });
    Listen(on, *game.level.levelFail)._response.Add([result] {
        if (result) result->Fail();
    });
    Listen(on, *game.level.levelWin)._response.Add([result] {
        if (result) result->Win();
    });
    OpenLater(Listen(on, *game.level.levelWin), screens.win, ResultBeats::kWinPanelDelay);
    OpenLater(Listen(on, *game.level.levelFail), screens.fail, ResultBeats::kFailPanelDelay);
    screens.fail->_onOpen.Add([result] {
        if (result) result->ShowHint();
    });
    auto& leaving = Listen(on, *game.nextLevelRequest);
    leaving._events.emplace_back(*game.retryRequest);
    leaving._response.Add([cover] {
        if (cover) cover->Close();
    });
}

ResultBeats& AddBeats(engine::SceneObject& on, const Screens& screens, const GameAssets& game,
                      tarnwick::Runtime::UI::NumberLabel& count) {
    auto& beats = on.Attach<ResultBeats>();
    beats.count = count;
    beats.countText = engine::Ref<engine::Label>(dynamic_cast<engine::Label*>(count._text.Get()));
    beats.prefix = *game.level.countPrefix;
    beats.countValue = *game.level.count;
    beats.levelNumber = *game.level.levelNumber;
    beats.failHint = *game.failHint;
    beats.hintLine = screens.hint;
    beats.adviceLine = screens.advice;
    beats.bestLine = screens.best;
    const UiSounds sounds = UiSounds::Get();
    beats.failSound = engine::Ref<tarnwick::Runtime::Audio::AudioEvent>(sounds.fail);
    beats.winSound = engine::Ref<tarnwick::Runtime::Audio::AudioEvent>(sounds.win);
    return beats;
}

void AddPause(const SettingsTab::Parts& settings, const Screens& screens, const GameAssets& game) {
    auto& pause = settings.group->Owner().Attach<game::PauseControl>();
    pause.gear = settings.gear;
    pause.done = settings.done;
    pause.panel = settings.panel;
    pause.startScreen = screens.start;
    pause.title = settings.title;
    pause.paused = *game.paused;
}

}  // namespace

void RegisterUiScene(engine::Scenes& scenes) {
    scenes.Register(kUiScene, [](engine::Scene& /*scene*/) {
        const GameAssets game = GameAssets::Get();
        engine::Transform& canvas = UiParts::Canvas("ui");
        auto& bar = AddHud(canvas, game);
        LevelCurtain& curtain =
            LevelCurtain::Add(*game.level.levelGenerated, game::LevelProgress::Value(), &bar);
        DragLesson& lesson = DragLesson::Add(canvas, *game.dragTaught, *game.paused);
        const Screens screens = AddScreens(canvas, game, curtain);
        // Over the start screen, which takes every other press.
        const SettingsTab::Parts settings =
            SettingsTab::Add(canvas, *game.hapticsOn, *game.soundOn, game.turnSpeed);
        AddPause(settings, screens, game);
        auto& count = CountLabel::Add(*game.level.count, *game.level.countPrefix);
        HudSafeArea::Wrap(*count.FindComponent<engine::LayoutRect>());
        ResultBeats& beats = AddBeats(screens.group->Owner(), screens, game, count);
        AddFlow(screens, game, curtain, beats, lesson);
    });
}

}  // namespace content
