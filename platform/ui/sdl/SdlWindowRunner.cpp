/*
 * Shows a Window through SDL2. The constructor opens a centred window with a software renderer and
 * starts text input. Each runOnce drains SDL events through handle, runs the main queue, and
 * redraws when an event, queued work or an animation asks for it. handle turns left-button presses
 * into taps or drags using pressed_, dragging_, pressAt_ and lastAt_, all in points, and forwards
 * wheel, text and four editing keys. redraw copies the Window's canvas into a streaming texture
 * that Sdl owns and frees in reverse order of creation.
 */
#include "platform/ui/sdl/SdlWindowRunner.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/runtime/MainQueue.hpp"

namespace platform {

namespace {
// A press that moves less than this (in points) is a tap, farther a drag.
constexpr double kTapSlop = 8;
// Points scrolled per wheel notch.
constexpr double kWheelStep = 40;
// Pixels kept free around a fitted window for its title bar and frame, which the usable area does not include.
constexpr int kFrameAllowance = 64;

// True only when the variable is set and non-empty, so an empty DISPLAY counts as no display.
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

bool isInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

// Members are destroyed even when the runner's constructor throws, so a window opened before a
// failed renderer is still released.
struct SdlWindowRunner::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;

    ~Sdl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

bool SdlWindowRunner::displayAvailable() {
    // Asked before SDL starts: without a named display it would fall back to an invisible driver (and complain).
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return false;
    if (isInvisibleDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    // The subsystem is started and quit here only to learn which driver SDL actually picks when
    // SDL_VIDEODRIVER is unset.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool visible = !isInvisibleDriver(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return visible;
}

double SdlWindowRunner::scaleToFit(Size points, double preferred) {
    if (points.width <= 0 || points.height <= 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return preferred;
    SDL_Rect usable{};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > kFrameAllowance;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known) return preferred;
    // Example: a usable area of 1440x900 and points of 390x844 give min((900-64)/844, 1440/390) =
    // min(0.990, 3.69), so the scale is 0.99.
    const double fitting = std::min((usable.h - kFrameAllowance) / points.height, usable.w / points.width);
    // Whole hundredths keep the pixel size steady; never below a readable minimum, even on a tiny display.
    return std::clamp(std::floor(fitting * 100) / 100, std::min(preferred, 0.5), preferred);
}

// The pixel size is points times scale, rounded: 390 points at scale 2 open a 780-pixel-wide
// window.
SdlWindowRunner::SdlWindowRunner(Window& window, const std::string& title) : window_(window), sdl_(std::make_unique<Sdl>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL: no display: ") + SDL_GetError());
    const int w = static_cast<int>(std::lround(window.size().width * window.scale()));
    const int h = static_cast<int>(std::lround(window.size().height * window.scale()));
    sdl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!sdl_->window) throw std::runtime_error(std::string("SDL: cannot open a window: ") + SDL_GetError());
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_->renderer) throw std::runtime_error(std::string("SDL: no renderer: ") + SDL_GetError());
    SDL_StartTextInput();
}

SdlWindowRunner::~SdlWindowRunner() { SDL_StopTextInput(); }

void SdlWindowRunner::setTextInputHandler(std::function<void(const std::string&)> onText,
                                          std::function<void(const std::string&)> onKey) {
    onText_ = std::move(onText);
    onKey_ = std::move(onKey);
}

Point SdlWindowRunner::toPoints(int x, int y) const {
    return {x / window_.scale(), y / window_.scale()};
}

// Returns true when the event calls for a redraw; runOnce collects that into dirty_.
bool SdlWindowRunner::handle(const void* raw) {
    const auto& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            return true;
        case SDL_WINDOWEVENT:
            // Only exposure and resizing need a redraw; other window events change nothing shown.
            return e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            pressed_ = true;
            dragging_ = false;
            // Both start at the press, so the first drag segment begins where the finger went
            // down.
            pressAt_ = lastAt_ = toPoints(e.button.x, e.button.y);
            return false;
        case SDL_MOUSEMOTION: {
            if (!pressed_) return false;
            const Point at = toPoints(e.motion.x, e.motion.y);
            // A 5-point move stays a possible tap (5 < 8). Once a move reaches 8 points, dragging_
            // stays set until release, so moving back near the press point is still a drag.
            if (!dragging_ && std::hypot(at.x - pressAt_.x, at.y - pressAt_.y) < kTapSlop) return false;
            dragging_ = true;
            const bool moved = window_.drag(lastAt_, at);
            lastAt_ = at;
            return moved;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT || !pressed_) return false;
            pressed_ = false;
            if (dragging_) return true;
            // A release without a drag is a tap at the release point, and it always asks for a
            // redraw whatever tap returns.
            return window_.tap(toPoints(e.button.x, e.button.y)) || true;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // The pointer position comes from the mouse state. The wheel delta is negated and
            // scaled, so one notch is 40 points.
            return window_.scroll(toPoints(x, y), {-e.wheel.preciseX * kWheelStep, -e.wheel.preciseY * kWheelStep});
        }
        case SDL_TEXTINPUT:
            // Typed text always asks for a redraw, even with no handler set.
            if (onText_) onText_(e.text.text);
            return true;
        case SDL_KEYDOWN: {
            if (!onKey_) return false;
            // Only these four keys reach the handler; every other key is ignored here.
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE: onKey_("backspace"); return true;
                case SDLK_RETURN: onKey_("return"); return true;
                case SDLK_ESCAPE: onKey_("escape"); return true;
                case SDLK_TAB: onKey_("tab"); return true;
                default: return false;
            }
        }
        default:
            return false;
    }
}

void SdlWindowRunner::redraw() {
    Canvas canvas = window_.render();
    const int w = canvas.pixelWidth(), h = canvas.pixelHeight();
    // The texture is made on the first frame and again whenever the canvas changes size. The
    // window is resized to match, so the copy below is one texture pixel per window pixel.
    if (!sdl_->texture || w != sdl_->textureWidth || h != sdl_->textureHeight) {
        if (sdl_->texture) SDL_DestroyTexture(sdl_->texture);
        sdl_->texture = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        sdl_->textureWidth = w;
        sdl_->textureHeight = h;
        SDL_SetWindowSize(sdl_->window, w, h);
    }
    SDL_UpdateTexture(sdl_->texture, nullptr, canvas.pixelRows(), canvas.bytesPerRow());
    SDL_RenderClear(sdl_->renderer);
    SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
    SDL_RenderPresent(sdl_->renderer);
    ++frames_;
    dirty_ = false;
}

bool SdlWindowRunner::runOnce() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (handle(&event)) dirty_ = true;
    // Checked after the whole queue of events is drained, so a quit ends the run without another
    // redraw.
    if (closed_) return false;
    // Work on the main queue (loads finishing, timers, published changes) may change what is shown.
    if (MainQueue::shared().runUntilIdle() > 0) dirty_ = true;
    // An animating window redraws every turn, even when nothing else changed.
    if (dirty_ || window_.isAnimating()) redraw();
    return true;
}

void SdlWindowRunner::run(const std::function<bool()>& stop) {
    while (runOnce()) {
        // stop is asked only after a turn, so at least one turn always runs.
        if (stop && stop()) return;
        SDL_WaitEventTimeout(nullptr, 16);  // wake for input, or every frame for queued work
    }
}

std::vector<std::uint32_t> SdlWindowRunner::readShownPixels(int& width, int& height) const {
    SDL_GetRendererOutputSize(sdl_->renderer, &width, &height);
    // The size is multiplied as size_t, and the pitch is four bytes per 32-bit pixel.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

}  // namespace platform
