#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Inspector.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/UI.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/sdl/SdlWindowRunner.hpp"

using namespace platform;

namespace {
AnyView sampleScreen(int* taps) {
    return VStack(HorizontalAlignment::center, 12, {
        Text("Spending this month").font(Font::system(20, FontWeight::semibold)),
        RoundedRectangle(12).fill(Color::rgb(0.2, 0.5, 0.9)).frame({.width = 200, .height = 80}),
        Circle().fill(Color::orange).frame({.width = 60, .height = 60}).onTapGesture([taps] { ++*taps; }),
    });
}
}  // namespace

namespace {
// Why the window tests cannot run here, with SDL's own words: a display that was named but did not answer says why.
std::string noDisplay() {
    const char* why = SDL_GetError();
    return std::string("no display") + (why && *why ? std::string(": ") + why : std::string());
}

// Runs turns until two in a row draw nothing: the window's own first events (shown, exposed), which a loaded X
// server may deliver after the first frame, have been drawn for. Returns the frames drawn by then.
std::uint64_t settledFrames(SdlWindowRunner& runner) {
    int quiet = 0;
    for (int turn = 0; turn < 100 && quiet < 2; ++turn) {
        const auto before = runner.frameCount();
        if (!runner.runOnce()) break;
        quiet = runner.frameCount() == before ? quiet + 1 : 0;
    }
    return runner.frameCount();
}
}  // namespace

// Needs an X display (CI runs the plain suite under Xvfb); skipped otherwise, so SDL never falls back to
// another video driver.
TEST(SdlWindowRunner, ShowsTheSamePixelsAsTheHeadlessRenderAndForwardsTaps) {
    if (!std::getenv("DISPLAY") || !SdlWindowRunner::displayAvailable()) GTEST_SKIP() << noDisplay();
    int taps = 0;
    Window window(sampleScreen(&taps), {200, 240}, 2);
    Canvas headless = window.render();

    SdlWindowRunner runner(window, "test");
    ASSERT_TRUE(runner.runOnce());
    EXPECT_EQ(runner.frameCount(), 1u);
    int w = 0, h = 0;
    auto shown = runner.readShownPixels(w, h);
    ASSERT_EQ(w, headless.pixelWidth());
    ASSERT_EQ(h, headless.pixelHeight());
    int different = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(headless.pixelRows() + y * headless.bytesPerRow());
        for (int x = 0; x < w; ++x)
            if ((row[x] | 0xFF000000u) != (shown[y * w + x] | 0xFF000000u)) ++different;
    }
    EXPECT_LT(different, w * h / 1000) << "the window shows something else than the headless render";

    // Nothing changed: no new frame.
    const auto settled = settledFrames(runner);
    ASSERT_TRUE(runner.runOnce());
    EXPECT_EQ(runner.frameCount(), settled);

    // A click on the orange circle reaches its tap action.
    int cx = -1, cy = -1;
    for (int y = 0; y < h && cx < 0; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = shown[y * w + x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r > 230 && g > 120 && g < 190 && b < 40) {
                cx = x;
                cy = y + 20;  // well inside the circle, below its top edge
                break;
            }
        }
    ASSERT_GE(cx, 0) << "the circle is not on screen";
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = cx;
        e.button.y = cy;
        SDL_PushEvent(&e);
    }
    ASSERT_TRUE(runner.runOnce());
    EXPECT_EQ(taps, 1);
}

namespace {
// A square turning forever from its first frame, until a tap on "stop" takes it away.
struct Spinner : View<Spinner> {
    State<bool> turning{false};
    State<bool> shown{true};
    AnyView body() const {
        AnyView square = Rectangle()
                             .fill(Color::blue)
                             .frame({.width = 40, .height = 40})
                             .rotationEffect(Angle::degrees(*turning ? 360 : 0))
                             .onAppear([t = turning] {
                                 withAnimation(Animation::linear(1).repeatForever(false), [t] { t.set(true); });
                             });
        return VStack({If(*shown, square), Text("stop").onTapGesture([s = shown] { s.set(false); }).id("stop")});
    }
};
}  // namespace

TEST(SdlWindowRunner, DrawsEveryFrameWhileARepeatingAnimationIsShownAndStopsWhenItIsGone) {
    if (!std::getenv("DISPLAY") || !SdlWindowRunner::displayAvailable()) GTEST_SKIP() << noDisplay();
    Window window(Spinner(), {100, 100}, 1);
    SdlWindowRunner runner(window, "test");
    ASSERT_TRUE(runner.runOnce());
    ASSERT_TRUE(runner.runOnce());
    const auto before = runner.frameCount();
    ASSERT_TRUE(runner.runOnce());
    EXPECT_EQ(runner.frameCount(), before + 1);  // nothing else changed, yet a new frame
    Inspector(window).findID("stop").tap();
    ASSERT_TRUE(runner.runOnce());
    const auto after = settledFrames(runner);
    ASSERT_TRUE(runner.runOnce());
    EXPECT_EQ(runner.frameCount(), after);  // still
}

namespace {
// Sets (or with nullptr removes) environment variables for a scope, putting the old values back after.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            value ? setenv(name, value, 1) : unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

// SDL's offscreen and dummy drivers open windows nobody sees: the demo must render to files instead.
TEST(SdlWindowRunner, NoNamedDisplayOrAnInvisibleDriverIsNoDisplay) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
        {":0", nullptr, "offscreen"},
        {nullptr, "wayland-0", "dummy"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment{{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", c.wayland}, {"SDL_VIDEODRIVER", c.driver}};
        EXPECT_FALSE(SdlWindowRunner::displayAvailable())
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " " << (c.driver ? c.driver : "-");
    }
}

// The dummy driver reports one 1024×768 display: a phone at 2 pixels a point shrinks to fit its height, less room
// for the window's frame; what fits already keeps its scale.
TEST(SdlWindowRunner, TheScaleFitsTheDisplaysUsableHeight) {
    ScopedEnvironment environment{{"SDL_VIDEODRIVER", "dummy"}};
    EXPECT_DOUBLE_EQ(SdlWindowRunner::scaleToFit({390, 844}, 2), 0.83);
    EXPECT_DOUBLE_EQ(SdlWindowRunner::scaleToFit({200, 240}, 2), 2);
    EXPECT_DOUBLE_EQ(SdlWindowRunner::scaleToFit({390, 844}, 0.5), 0.5);
}
