#pragma once
// Shows a Window on screen through SDL2: renders it at its scale, forwards mouse, wheel and text input, drives the
// main queue on the system clock, and redraws only when something changed. Tests keep using the headless Window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Window.hpp"

namespace platform {

class SdlWindowRunner {
public:
    // Opens an SDL window showing `window` at one pixel per rendered pixel (points x scale).
    SdlWindowRunner(Window& window, const std::string& title);
    ~SdlWindowRunner();
    SdlWindowRunner(const SdlWindowRunner&) = delete;
    SdlWindowRunner& operator=(const SdlWindowRunner&) = delete;

    // True when a window would be seen: an X or Wayland display is named and SDL opens it with a driver that shows
    // something. SDL's offscreen and dummy drivers open invisible windows, so they count as no display.
    static bool displayAvailable();
    // The largest scale up to `preferred` at which a window of `points` fits the display's usable area (minus room
    // for the window's frame); `preferred` when the display cannot be asked.
    static double scaleToFit(Size points, double preferred);

    // Runs until the window is closed or `stop()` holds (checked once per turn).
    void run(const std::function<bool()>& stop = {});
    // One turn: handles pending events, runs the main queue, redraws if needed. Returns false once closed.
    bool runOnce();
    // Text typed on the keyboard and the keys that edit it, for the focused text input.
    void setTextInputHandler(std::function<void(const std::string& text)> onText,
                             std::function<void(const std::string& key)> onKey);

    // The pixels last shown, read back from the renderer (0xAARRGGBB per pixel, row by row).
    std::vector<std::uint32_t> readShownPixels(int& width, int& height) const;
    std::uint64_t frameCount() const { return frames_; }

private:
    struct Sdl;
    bool handle(const void* event);
    void redraw();
    Point toPoints(int x, int y) const;

    Window& window_;
    std::unique_ptr<Sdl> sdl_;
    bool dirty_ = true;
    bool closed_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    Point pressAt_{}, lastAt_{};
    std::uint64_t frames_ = 0;
    std::function<void(const std::string&)> onText_, onKey_;
};

}  // namespace platform
