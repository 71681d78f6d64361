/*
 * Feeds hand-made SDL events to an SdlInputSource and checks the InputState it fills in. Events
 * gather through HandleEvent and show up at the next Sample, so each test sends its events first
 * and samples afterwards. Mouse, touch, keyboard and window events all go this way, on a window
 * that starts at 400 x 800.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/SdlInputSource.h"

namespace {

// Events are built by hand: the source only reads them, so no SDL video driver is needed.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives touch positions as fractions of the window, counted from the top left, where mouse
// positions are in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class SdlInputSourceTest : public ::testing::Test {
protected:
    // One state is kept across samples, so held buttons and keys carry over. BeginFrame must come
    // before Sample, and the frame number rises by one each time. The result is a copy that later
    // samples leave alone.
    engine::InputState Sample() {
        state.BeginFrame();
        source.Sample(++frame, state);
        return state;
    }

    engine::SdlInputSource source{400, 800};
    engine::InputState state;
    std::int64_t frame = 0;
};

TEST_F(SdlInputSourceTest, MousePositionIsFlippedToCountFromTheBottom) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    auto s = Sample();
    EXPECT_TRUE(s.pointerDown);
    EXPECT_TRUE(s.pointerHeld);
    // SDL counts y from the top: 200 down an 800-high window is 600 from the bottom.
    EXPECT_EQ(s.pointer, engine::Vector2(100, 600));
    EXPECT_FALSE(Sample().pointerDown);
}

TEST_F(SdlInputSourceTest, TapBetweenTwoFramesIsNotLost) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Both events arrive before one sample, so looking only at the final button state would miss
    // the tap.
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    auto s = Sample();
    EXPECT_TRUE(s.pointerDown);
    EXPECT_TRUE(s.pointerUp);
    EXPECT_FALSE(s.pointerHeld);
    s = Sample();
    EXPECT_FALSE(s.pointerDown || s.pointerUp || s.pointerHeld);
}

TEST_F(SdlInputSourceTest, OnlyTheFirstMouseButtonIsThePrimaryButton) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(Sample().pointerHeld);
}

TEST_F(SdlInputSourceTest, FirstFingerDrivesThePointerAndMouseEchoesOfTouchAreIgnored) {
    source.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    // SDL also reports touches as mouse events under this id. Taken as a real press, this one
    // would move the pointer to the top left corner.
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    auto s = Sample();
    EXPECT_TRUE(s.pointerDown);
    // Finger 7 decides: 0.25 of 400 is 100, and 0.25 of 800 from the top leaves 600. Finger 8 came
    // later and changes nothing.
    EXPECT_EQ(s.pointer, engine::Vector2(100, 600));

    source.HandleEvent(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    source.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    s = Sample();
    EXPECT_TRUE(s.pointerHeld) << "a second finger lifting does not release the first";
    EXPECT_EQ(s.pointer, engine::Vector2(200, 400));

    source.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    s = Sample();
    EXPECT_TRUE(s.pointerUp);
    EXPECT_FALSE(s.pointerHeld);
}

TEST_F(SdlInputSourceTest, KeyRepeatsAreNotNewPresses) {
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
    auto s = Sample();
    EXPECT_TRUE(s.keysDown.Contains('a'));
    // The last argument marks the event as an automatic repeat: the key stays held without a
    // second down edge.
    source.HandleEvent(Key(SDL_KEYDOWN, SDLK_a, 1));
    s = Sample();
    EXPECT_FALSE(s.keysDown.Contains('a'));
    EXPECT_TRUE(s.keysHeld.Contains('a'));
    source.HandleEvent(Key(SDL_KEYUP, SDLK_a));
    s = Sample();
    EXPECT_TRUE(s.keysUp.Contains('a'));
    EXPECT_FALSE(s.keysHeld.Contains('a'));
}

TEST_F(SdlInputSourceTest, WindowResizeChangesTheScreenSize) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For this event data1 is the new width and data2 the new height.
    e.window.data1 = 1080;
    e.window.data2 = 1920;
    source.HandleEvent(e);
    EXPECT_EQ(Sample().screenSize, engine::Vector2Int(1080, 1920));
}

}  // namespace
