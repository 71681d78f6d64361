/*
 * Owns one SDL window and its GL context, from starting SDL video to shutting it down. The
 * constructor either finishes every step or undoes those already taken and throws; the remaining
 * methods pass queries and frame swaps to SDL.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/services/Log.h"

namespace engine {

namespace {
std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}
}  // namespace

Window::Window(const WindowSettings& settings) : _headless(settings.headless) {
    // SDL reads the driver hint when video starts, so it must come before the init call and is
    // pointless once video runs.
    if (_headless && SDL_WasInit(SDL_INIT_VIDEO) == 0)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL counts these calls, so each window releases exactly one, here on failure or in the
    // destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(SdlError("cannot start SDL video"));
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable && !_headless) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (_headless) flags |= SDL_WINDOW_HIDDEN;
    // Depth and double buffering shape the window's pixel format, so they are set before it is
    // created.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (_window == nullptr) {
        // The message is copied before cleanup, since further SDL calls may replace it. The
        // destructor does not run when a constructor throws, hence the cleanup by hand.
        const std::string reason = SdlError("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(reason);
    }
    if (!TryContext(true) && !TryContext(false)) {
        const std::string reason = SdlError("cannot create a GL ES 3.0 or GL 3.3 context");
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(reason);
    }
    // The swap interval applies to the current context, which creation has just made current.
    SDL_GL_SetSwapInterval(settings.vsync && !_headless ? 1 : 0);
    Log::Info(std::string("render: ") + SDL_GetCurrentVideoDriver() + " driver, " +
              (_gles ? "GL ES" : "GL core") + " context");
}

bool Window::TryContext(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // ES asks for 3.0, desktop core for 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) return false;
    _gles = gles;
    return true;
}

Window::~Window() {
    // The reverse of creation: the context goes before its window, and video last.
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(_window);
}

Vector2Int Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

Vector2Int Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

float Window::Dpi() const {
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    // An unknown display, a failed query or a non-positive answer all give 96.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f)
        return 96.0f;
    return ddpi;
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace engine
