#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Types.h"

// SDL's own, known here by name only: a user of the window needs no SDL header.
struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "tower";
    int width = 540;
    int height = 960;
    // Offscreen: SDL's offscreen driver, which gives a GL context on Mesa's software renderer
    // with no display at all. The drawing code is the same either way.
    bool headless = false;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
};

// An SDL window with a GL context: OpenGL ES 3.0 where available (as on phones), else desktop
// GL 3.3 core. Creation failures throw std::runtime_error with SDL's reason.
class Window {
public:
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Headless() const { return _headless; }
    // True for an ES context, false for desktop core GL (shaders differ in their first line).
    bool IsGles() const { return _gles; }
    std::uint32_t Id() const;
    // Pixels GL draws into; larger than WindowSize() on high-density displays.
    Vector2Int DrawableSize() const;
    Vector2Int WindowSize() const;
    float Dpi() const;

    void MakeCurrent();
    void Present();

private:
    bool TryContext(bool gles);

    SDL_Window* _window = nullptr;
    // SDL's GL context handle.
    void* _context = nullptr;
    bool _headless;
    bool _gles = false;
};

}  // namespace engine
