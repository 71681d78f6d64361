/*
 * Each frame, draws from one seeded random generator become SDL events, which Emit appends to the
 * caller's list. A frame runs focus changes, then the mouse, then the fingers, then a rare burst,
 * and each step works from the held and focus state the earlier ones left. Because all steps share
 * the generator, adding, dropping or reordering a single draw shifts the whole later run of a
 * seed. FindButton also asks the current screen, so what is shown decides how many draws it uses.
 */
#include "app/drivers/MonkeyInput.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/PointerRouter.h"

namespace tower {

namespace {

// Chances per frame. A level takes about 3,000 frames, so focus goes a few times a level.
constexpr double kLoseFocus = 0.003;
// Drawn once per focus loss, not per frame.
constexpr double kAlsoBackground = 0.4;
constexpr double kMousePress = 0.04;
constexpr double kHover = 0.05;
constexpr double kDragStep = 0.6;
// Drawn for each lifted finger, so with three of them up a frame starts at least one press with a
// chance of about 1.8%.
constexpr double kFingerPress = 0.006;
constexpr double kFingerStep = 0.5;
constexpr double kBurst = 0.002;
// This and the next are drawn per target; the chance to land outside is drawn only when no button
// was chosen.
constexpr double kAimAtButton = 0.5;
constexpr double kOutside = 0.05;
// Random points tried in search of a button before giving up for this press.
constexpr int kButtonProbes = 48;

// Climbs from the object through its parents, because the graphic that is hit may be a child, such
// as a label, of the object that takes the click. A null object gives false.
bool HasClickHandler(engine::SceneObject* object) {
    for (engine::SceneObject* o = object; o != nullptr;) {
        for (int i = 0; i < o->ComponentCount(); ++i) {
            engine::Component& c = o->ComponentAt(i);
            // A receiver that is dead or not live does not count, and the search goes on upward
            // past it.
            if (c.IsAlive() && c.IsLive() &&
                dynamic_cast<engine::IPointerClickReceiver*>(&c) != nullptr)
                return true;
        }
        engine::Transform* parent = o->GetTransform().Parent();
        o = parent != nullptr ? &parent->Owner() : nullptr;
    }
    return false;
}

bool IsPointerEvent(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
           type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

}  // namespace

// The mouse starts in the middle of the window, so a hover before the first press wanders from
// there.
MonkeyInput::MonkeyInput(std::int32_t seed, int width, int height)
    : _random(seed), _width(width), _height(height) {
    _mouse.position = {0.5f * float(width), 0.5f * float(height)};
}

bool MonkeyInput::AnyPointerHeld() const {
    return _mouse.held ||
           std::any_of(_fingers.begin(), _fingers.end(), [](const Pointer& f) { return f.held; });
}

void MonkeyInput::EventsBeforeFrame(std::int64_t frame, const std::string& scenes,
                                    std::vector<SDL_Event>& out) {
    // Checked before this frame adds events, so the pointers counted are those held since an
    // earlier frame. The first call only stores the names, as there is nothing to compare them
    // with.
    if (scenes != _scene) {
        if (!_scene.empty() && AnyPointerHeld()) ++_counts.heldAcrossSceneSwitch;
        _scene = scenes;
    }
    // Focus goes first so that pointer events of this same frame are counted against the new focus
    // state.
    Focus(frame, out);
    Mouse(frame, out);
    Fingers(frame, out);
    if (Chance(kBurst)) Burst(frame, out);
    // Counted after all steps, so a tap pressed and released within the frame does not add a
    // pointer.
    const int held = int(_mouse.held) + int(std::count_if(_fingers.begin(), _fingers.end(),
                                                          [](const Pointer& f) { return f.held; }));
    if (held >= 2) ++_counts.multiPointerFrames;
}

void MonkeyInput::LetGo(std::int64_t frame, std::vector<SDL_Event>& out) {
    // Pointers are lifted before focus returns, so releases sent while the window is unfocused
    // still count as such. Afterwards the foreground events precede the focus event, the same
    // order Focus uses.
    if (_mouse.held) ReleaseMouse(frame, out);
    for (Pointer& finger : _fingers)
        if (finger.held) ReleaseFinger(finger, frame, out);
    if (_background) {
        Emit(out, App(SDL_APP_WILLENTERFOREGROUND));
        Emit(out, App(SDL_APP_DIDENTERFOREGROUND));
        _background = false;
    }
    if (!_focused) {
        Emit(out, Window(SDL_WINDOWEVENT_FOCUS_GAINED));
        _focused = true;
    }
}

void MonkeyInput::TapButton(std::int64_t frame, std::vector<SDL_Event>& out) {
    engine::Vector2 at;
    // A held mouse is left alone, since a tap would overwrite its position and release time and
    // then end the hold.
    if (_mouse.held || !FindButton(at)) return;
    ++_counts.buttonTaps;
    PressMouse(frame, at, out);
    ReleaseMouse(frame, out);
}

void MonkeyInput::Focus(std::int64_t frame, std::vector<SDL_Event>& out) {
    if (_focused && Chance(kLoseFocus)) {
        _focused = false;
        ++_counts.focusLosses;
        // Loss and return are never in the same call: with a loss at frame 100 and a draw of 60,
        // focus comes back at the first call with frame 160 or later.
        _focusBackAt = frame + _random.Next(5, 180);
        Emit(out, Window(SDL_WINDOWEVENT_FOCUS_LOST));
        if (Chance(kAlsoBackground)) {
            _background = true;
            ++_counts.backgrounds;
            Emit(out, App(SDL_APP_WILLENTERBACKGROUND));
            Emit(out, App(SDL_APP_DIDENTERBACKGROUND));
        }
    } else if (!_focused && frame >= _focusBackAt) {
        if (_background) {
            Emit(out, App(SDL_APP_WILLENTERFOREGROUND));
            Emit(out, App(SDL_APP_DIDENTERFOREGROUND));
            _background = false;
        }
        _focused = true;
        Emit(out, Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    }
}

void MonkeyInput::Mouse(std::int64_t frame, std::vector<SDL_Event>& out) {
    // A held mouse either releases, drags or rests; the return keeps a new press from starting in
    // the frame of a release.
    if (_mouse.held) {
        if (frame >= _mouse.releaseAt) {
            ReleaseMouse(frame, out);
        } else if (Chance(kDragStep)) {
            _mouse.position = Wander(_mouse.position);
            ++_counts.drags;
            Emit(out, MouseMotion(_mouse.position));
        }
        return;
    }
    if (Chance(kMousePress)) {
        PressMouse(frame, Target(), out);
        // A hold of 0 frames makes releaseAt equal to this frame, and the release must go out now
        // to be a tap within one frame.
        if (_mouse.releaseAt == frame) ReleaseMouse(frame, out);
    } else if (Chance(kHover)) {
        _mouse.position = Wander(_mouse.position);
        Emit(out, MouseMotion(_mouse.position));
    }
}

void MonkeyInput::Fingers(std::int64_t frame, std::vector<SDL_Event>& out) {
    for (Pointer& finger : _fingers) {
        if (!finger.held) {
            if (Chance(kFingerPress)) PressFinger(finger, frame, out);
            continue;
        }
        // The release takes this finger's turn for the frame, so it can go down again in the next
        // frame at the earliest.
        if (frame >= finger.releaseAt) {
            ReleaseFinger(finger, frame, out);
        } else if (Chance(kFingerStep)) {
            finger.position = Wander(finger.position);
            Emit(out, Finger(SDL_FINGERMOTION, finger));
        }
    }
}

// What a frame stall or a stuck driver delivers: many taps at once, a release nothing pressed, a
// press of another button.
void MonkeyInput::Burst(std::int64_t frame, std::vector<SDL_Event>& out) {
    // Drawn even when the mouse is held and the taps are skipped, so the generator advances by the
    // same step here either way.
    const int taps = _random.Next(5, 21);
    if (!_mouse.held) {
        for (int i = 0; i < taps; ++i) {
            PressMouse(frame, Target(), out);
            ReleaseMouse(frame, out);
        }
    }
    // Sent straight through Emit, so this release and the right-button pair leave the state in
    // _mouse unchanged.
    Emit(out, MouseButton(SDL_MOUSEBUTTONUP, Target()));
    const engine::Vector2 at = Target();
    Emit(out, MouseButton(SDL_MOUSEBUTTONDOWN, at, SDL_BUTTON_RIGHT));
    Emit(out, MouseButton(SDL_MOUSEBUTTONUP, at, SDL_BUTTON_RIGHT));
}

void MonkeyInput::PressMouse(std::int64_t frame, engine::Vector2 at, std::vector<SDL_Event>& out) {
    _mouse.held = true;
    _mouse.position = at;
    _mouse.releaseAt = frame + HoldFrames();
    ++_counts.presses;
    // The motion goes first, so the pointer is already at the spot when the button goes down.
    Emit(out, MouseMotion(at));
    Emit(out, MouseButton(SDL_MOUSEBUTTONDOWN, at));
}

void MonkeyInput::ReleaseMouse(std::int64_t /*frame*/, std::vector<SDL_Event>& out) {
    _mouse.held = false;
    // Uses the last position, which is where a drag ended and not where the press began.
    Emit(out, MouseButton(SDL_MOUSEBUTTONUP, _mouse.position));
}

void MonkeyInput::PressFinger(Pointer& finger, std::int64_t frame, std::vector<SDL_Event>& out) {
    finger.held = true;
    // Ids only count up, so a finger that comes down again is a new touch to the receiver.
    finger.id = _nextFinger++;
    finger.position = Target();
    // At least one frame, because Fingers looks at a finger once per frame and has no release in
    // the frame of the press.
    finger.releaseAt = frame + std::max<std::int64_t>(1, HoldFrames());
    ++_counts.fingerPresses;
    Emit(out, Finger(SDL_FINGERDOWN, finger));
    // The platform also reports the first finger as a mouse marked as coming from touch.
    Emit(out,
         MouseButton(SDL_MOUSEBUTTONDOWN, finger.position, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
}

void MonkeyInput::ReleaseFinger(Pointer& finger, std::int64_t /*frame*/,
                                std::vector<SDL_Event>& out) {
    finger.held = false;
    Emit(out, Finger(SDL_FINGERUP, finger));
    Emit(out, MouseButton(SDL_MOUSEBUTTONUP, finger.position, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
}

// One draw picks the kind of press: 35% taps, 45% short, 17% longer and 3% very long. A draw of
// 0.9, for example, passes the first two limits and gives a hold from the 20 to 201 range.
std::int64_t MonkeyInput::HoldFrames() {
    const double kind = _random.NextDouble();
    if (kind < 0.35) return 0;
    if (kind < 0.8) return _random.Next(1, 13);
    if (kind < 0.97) return _random.Next(20, 201);
    // Long enough to outlast a level's end, its panel and the next level's start.
    return _random.Next(600, 1501);
}

engine::Vector2 MonkeyInput::Target() {
    engine::Vector2 at;
    if (Chance(kAimAtButton) && FindButton(at)) {
        // Counts every target aimed at a button, whether the mouse, a finger or Burst uses it.
        ++_counts.buttonTaps;
        return at;
    }
    // A spread of 0.1 stretches the range by a tenth of the window on both sides: a draw of 0
    // gives -0.1, 0.5 stays 0.5. With 0 the position stays inside.
    const float spread = Chance(kOutside) ? 0.1f : 0.0f;
    const float x = float(_random.NextDouble()) * (1.0f + 2.0f * spread) - spread;
    const float y = float(_random.NextDouble()) * (1.0f + 2.0f * spread) - spread;
    return {x * float(_width), y * float(_height)};
}

// Needs a current router; without one it returns before drawing anything. On failure `out` is left
// as it was.
bool MonkeyInput::FindButton(engine::Vector2& out) {
    engine::PointerRouter* router = engine::PointerRouter::Current();
    if (router == nullptr) return false;
    for (int i = 0; i < kButtonProbes; ++i) {
        const float x = float(_random.NextDouble()) * float(_width);
        const float y = float(_random.NextDouble()) * float(_height);
        // The router counts rows from the bottom.
        engine::Graphic* hit = router->GraphicAt({x, float(_height) - y});
        if (hit != nullptr && HasClickHandler(&hit->Owner())) {
            // The result keeps the top-left count; only the router's query is flipped.
            out = {x, y};
            return true;
        }
    }
    return false;
}

engine::Vector2 MonkeyInput::Wander(engine::Vector2 from) {
    // One step in twenty may jump as far as the whole window, the others up to 8% of it each way.
    const float reach = Chance(0.05) ? 1.0f : 0.08f;
    const float dx = float(_random.NextDouble() * 2.0 - 1.0) * reach * float(_width);
    const float dy = float(_random.NextDouble() * 2.0 - 1.0) * reach * float(_height);
    const float w = float(_width), h = float(_height);
    // Repeated steps cannot drift away for good: at width 1000, a move of 80 from 1050 stops at
    // 1100.
    return {std::clamp(from.x + dx, -0.1f * w, 1.1f * w),
            std::clamp(from.y + dy, -0.1f * h, 1.1f * h)};
}

SDL_Event MonkeyInput::MouseButton(Uint32 type, engine::Vector2 at, Uint8 button,
                                   Uint32 which) const {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = 1;
    event.button.which = which;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = int(at.x);
    event.button.y = int(at.y);
    return event;
}

SDL_Event MonkeyInput::MouseMotion(engine::Vector2 at, Uint32 which) const {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = 1;
    event.motion.which = which;
    // The state follows _mouse.held, so callers set that before building the motion.
    event.motion.state = _mouse.held ? SDL_BUTTON_LMASK : 0;
    event.motion.x = int(at.x);
    event.motion.y = int(at.y);
    return event;
}

SDL_Event MonkeyInput::Finger(Uint32 type, const Pointer& finger) const {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger.id;
    // SDL gives finger positions as fractions of the window: x 540 at width 1080 becomes 0.5.
    // Width and height must not be zero, and positions outside fall below 0 or above 1.
    event.tfinger.x = finger.position.x / float(_width);
    event.tfinger.y = finger.position.y / float(_height);
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    event.tfinger.windowID = 1;
    return event;
}

SDL_Event MonkeyInput::Window(Uint8 windowEvent) const {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = 1;
    event.window.event = windowEvent;
    return event;
}

SDL_Event MonkeyInput::App(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

void MonkeyInput::Emit(std::vector<SDL_Event>& out, const SDL_Event& event) {
    // Judged by the focus at the moment of sending, so the order in which callers change _focused
    // and emit decides the count.
    if (!_focused && IsPointerEvent(event.type)) ++_counts.eventsWhileUnfocused;
    out.push_back(event);
}

}  // namespace tower
