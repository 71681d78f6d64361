/*
 * Checks the seeded generator of random input on its own and together with the window's input
 * source. The first tests look at the raw SDL events: whether they repeat for a seed, and which
 * kinds turn up over a long run. The last one feeds them frame by frame through the source into an
 * input state, then lets go and expects the pointer to be up.
 */
#include "app/drivers/MonkeyInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/SdlInputSource.h"

namespace tower {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Frame numbers start at 1 and the vector is not cleared between frames, so that the comparison
// can cover the whole run.
std::vector<SDL_Event> Frames(std::int32_t seed, int frames) {
    MonkeyInput monkey(seed, kWidth, kHeight);
    std::vector<SDL_Event> events;
    for (int frame = 1; frame <= frames; ++frame) monkey.EventsBeforeFrame(frame, "level", events);
    return events;
}

// Compares whole SDL_Event unions, including bytes the event's type does not use, so the monkey
// must fill those repeatably too. The size check comes first to keep b[i] in range.
bool SameEvents(const std::vector<SDL_Event>& a, const std::vector<SDL_Event>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(SDL_Event)) != 0) return false;
    return true;
}

TEST(MonkeyInput, TheSameSeedGivesTheSameEventsAndAnotherSeedOthers) {
    const std::vector<SDL_Event> first = Frames(7, 2000);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(SameEvents(first, Frames(7, 2000)));
    EXPECT_FALSE(SameEvents(first, Frames(8, 2000)));
}

// Over a monkey run's length every kind of mischief happens, more than once.
TEST(MonkeyInput, TenThousandFramesHoldEveryKindOfInput) {
    MonkeyInput monkey(3, kWidth, kHeight);
    std::vector<SDL_Event> events;
    std::set<Uint32> types;
    std::set<Uint8> windowEvents;
    bool outside = false;
    for (int frame = 1; frame <= 10'000; ++frame) {
        // The division changes the scene name at frames 1000, 2000 and on to 10000: ten switches
        // during which a pointer may be held.
        events.clear();
        // A scene switch every thousand frames, as levels end and begin.
        monkey.EventsBeforeFrame(frame, "scene" + std::to_string(frame / 1000), events);
        for (const SDL_Event& e : events) {
            types.insert(e.type);
            // SDL_Event is a union, so its window and button members mean something only once the
            // type has been checked.
            if (e.type == SDL_WINDOWEVENT) windowEvents.insert(e.window.event);
            if (e.type == SDL_MOUSEBUTTONDOWN &&
                (e.button.x < 0 || e.button.x >= kWidth || e.button.y < 0 || e.button.y >= kHeight))
                outside = true;
        }
    }
    for (Uint32 type : std::initializer_list<Uint32>{
             SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION, SDL_FINGERDOWN, SDL_FINGERUP,
             SDL_FINGERMOTION, Uint32(SDL_APP_WILLENTERBACKGROUND),
             Uint32(SDL_APP_DIDENTERFOREGROUND)})
        EXPECT_TRUE(types.contains(type)) << "no event of type " << type;
    EXPECT_TRUE(windowEvents.contains(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(windowEvents.contains(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(types.contains(SDL_QUIT)) << "the monkey must never close the game";
    EXPECT_TRUE(outside) << "no press outside the window";
    // With a fixed seed these minimums pass or fail the same way on each run, but a change in how
    // the monkey draws its random numbers can shift the counts.
    const MonkeyInput::Counts& counts = monkey.GetCounts();
    EXPECT_GT(counts.presses, 100);
    EXPECT_GT(counts.drags, 100);
    EXPECT_GT(counts.fingerPresses, 10);
    EXPECT_GT(counts.multiPointerFrames, 10);
    EXPECT_GT(counts.focusLosses, 5);
    EXPECT_GT(counts.backgrounds, 1);
    EXPECT_GT(counts.eventsWhileUnfocused, 10);
    EXPECT_GT(counts.heldAcrossSceneSwitch, 0);
}

// Fed to the window's input source, the events never leave the primary pointer half pressed:
// after letting go, it is up, and every frame's edges agree with its held state.
TEST(MonkeyInput, ThePrimaryPointerStaysConsistentAndIsUpAfterLettingGo) {
    MonkeyInput monkey(11, kWidth, kHeight);
    engine::SdlInputSource source(kWidth, kHeight);
    engine::InputState state;
    std::vector<SDL_Event> events;
    int downs = 0;
    for (int frame = 1; frame <= 5000; ++frame) {
        events.clear();
        monkey.EventsBeforeFrame(frame, "level", events);
        for (const SDL_Event& e : events) source.HandleEvent(e);
        // Read before the new sample goes into the state, since the frame without edges is
        // compared with it.
        const bool wasHeld = state.pointerHeld;
        state.BeginFrame();
        source.Sample(frame, state);
        downs += state.pointerDown ? 1 : 0;
        // A press alone leaves it held; a release alone leaves it up.
        if (state.pointerDown && !state.pointerUp) {
            EXPECT_TRUE(state.pointerHeld) << frame;
        } else if (state.pointerUp && !state.pointerDown) {
            EXPECT_FALSE(state.pointerHeld) << frame;
        } else if (!state.pointerDown && !state.pointerUp) {
            // With no edge in the frame, the held state must not change. A frame with both edges
            // is left unchecked, as the final state depends on which came last.
            EXPECT_EQ(state.pointerHeld, wasHeld) << frame;
        }
    }
    // Guards against a run with hardly any presses, in which the checks above would prove little.
    EXPECT_GT(downs, 50);
    // Without this, the last frame's events would reach the source a second time.
    events.clear();
    monkey.LetGo(5001, events);
    for (const SDL_Event& e : events) source.HandleEvent(e);
    state.BeginFrame();
    source.Sample(5001, state);
    EXPECT_FALSE(state.pointerHeld);
    // The monkey's own record of held pointers must agree with what the source made of its events.
    EXPECT_FALSE(monkey.AnyPointerHeld());
}

}  // namespace
}  // namespace tower
