/*
 * Collects SDL events into one pending input state and hands that state over once per frame.
 * HandleEvent sorts each event to OnButton, OnMove, OnFinger or OnKey, which update the held
 * states and edges in _pending, and Sample copies them out. Mouse and touch end in the same
 * pointer fields. An event shows up in the first Sample after it was handled.
 */
#include "engine/input/SdlInputSource.h"

namespace engine {

// Key codes pass from SDL unchanged, so a constant that differed from SDL's would never match its
// key; this stops the build instead.
static_assert(Keys::Escape == SDLK_ESCAPE && Keys::Return == SDLK_RETURN &&
              Keys::Space == SDLK_SPACE && Keys::Right == SDLK_RIGHT && Keys::Left == SDLK_LEFT &&
              Keys::Down == SDLK_DOWN && Keys::Up == SDLK_UP && Keys::Back == SDLK_AC_BACK);

SdlInputSource::SdlInputSource(int screenWidth, int screenHeight) {
    _pending.screenSize = {screenWidth, screenHeight};
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also turns touches into mouse events; the finger events carry them already.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            OnButton(event.type == SDL_MOUSEBUTTONDOWN, float(event.button.x),
                     float(event.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            OnMove(float(event.motion.x), float(event.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            OnFinger(event.tfinger, event.type);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key, event.type == SDL_KEYDOWN);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                _pending.screenSize = {event.window.data1, event.window.data2};
            return;
        default:
            return;
    }
}

// BeginFrame has to follow the copies, since it readies _pending for the next frame's edges.
void SdlInputSource::Sample(std::int64_t /*frame*/, InputState& state) {
    state.pointer = _pending.pointer;
    state.screenSize = _pending.screenSize;
    state.pointerHeld = _pending.pointerHeld;
    state.pointerDown = _pending.pointerDown;
    state.pointerUp = _pending.pointerUp;
    state.keysHeld = _pending.keysHeld;
    state.keysDown = _pending.keysDown;
    state.keysUp = _pending.keysUp;
    _pending.BeginFrame();
}

// With a screen 960 high, an SDL row of 100 becomes 860.
void SdlInputSource::OnMove(float sdlX, float sdlY) {
    // SDL counts rows from the top; the engine's pixels count from the bottom.
    _pending.pointer = {sdlX, float(_pending.screenSize.y) - sdlY};
}

void SdlInputSource::OnButton(bool down, float sdlX, float sdlY) {
    OnMove(sdlX, sdlY);
    // A second down while held, or an up while not held, moves the pointer but makes no new edge.
    if (down == _pending.pointerHeld) return;
    _pending.pointerHeld = down;
    (down ? _pending.pointerDown : _pending.pointerUp) = true;
}

void SdlInputSource::OnFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    // Only the first finger is the primary pointer; others are ignored until it lifts.
    if (type == SDL_FINGERDOWN && !_fingerDown) {
        _fingerDown = true;
        _finger = finger.fingerId;
    } else if (!_fingerDown || finger.fingerId != _finger) {
        return;
    }
    // SDL gives finger positions as fractions of the window: 0.5 on a width of 540 is 270.
    const float x = finger.x * float(_pending.screenSize.x);
    const float y = finger.y * float(_pending.screenSize.y);
    if (type == SDL_FINGERMOTION) return OnMove(x, y);
    const bool down = type == SDL_FINGERDOWN;
    // Lifting the tracked finger lets the next finger that goes down become the pointer.
    if (!down) _fingerDown = false;
    OnButton(down, x, y);
}

void SdlInputSource::OnKey(const SDL_KeyboardEvent& key, bool down) {
    // Auto-repeat while a key is held is not a new press.
    if (key.repeat != 0) return;
    const KeyCode code = key.keysym.sym;
    if (down) {
        if (_pending.keysHeld.Contains(code)) return;
        // When keysHeld is full the key gets no down edge either, and its later release is ignored
        // because it was never held.
        if (_pending.keysHeld.Add(code)) _pending.keysDown.Add(code);
        return;
    }
    if (!_pending.keysHeld.Contains(code)) return;
    _pending.keysHeld.Remove(code);
    _pending.keysUp.Add(code);
}

}  // namespace engine
