// The toast's kit banner, its forms, and its presentation timing on the manual clock.
#include <gtest/gtest.h>

#include "FoundationFixtures.hpp"
#include "ManualTime.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/AnimatedMark.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;
using Kind = AlertToast::AlertType::Kind;

// Each case resolves the toast under one scheme and expects it to take the colours of the palette
// that config->palette() returns for that scheme; the last case turns on ignoreDarkMode with the
// dark scheme.
TEST(AlertToastBanner, takesThePaletteOfTheSchemeThatShowsIt) {
    auto config = Config::makeDefault();
    struct Case {
        bool isWarning;
        ColorScheme scheme;
        bool ignoreDarkMode;
    };
    for (auto c : {Case{false, ColorScheme::light, false}, Case{true, ColorScheme::light, false},
                   Case{false, ColorScheme::dark, false}, Case{true, ColorScheme::dark, true}}) {
        // Set on the shared config before the palette is read, so the expectation and the toast
        // use the same lookup.
        config->global->palette->ignoreDarkMode = c.ignoreDarkMode;
        const auto& palette = *config->palette(c.scheme);
        auto toast = AlertToast(std::string("Saved"), config, c.isWarning).resolved(c.scheme);
        EXPECT_EQ(toast.displayMode, AlertToast::DisplayMode::banner(AlertToast::BannerAnimation::pop));
        // The mark is tinted with the palette's background colour; a warning gets the error mark,
        // anything else the complete mark.
        EXPECT_EQ(toast.type, c.isWarning ? AlertToast::AlertType::error(colorFromHex(palette.background))
                                          : AlertToast::AlertType::complete(colorFromHex(palette.background)));
        ASSERT_TRUE(toast.style);
        // The banner's fill is the palette's error colour for a warning, otherwise its success
        // colour.
        EXPECT_EQ(toast.style->backgroundColor, colorFromHex(c.isWarning ? palette.error : palette.success));
        EXPECT_EQ(toast.style->titleColor, colorFromHex(palette.background));
        EXPECT_EQ(toast.style->titleFont, config->body());
        EXPECT_EQ(toast.style->subTitleFont, config->hint());
        EXPECT_EQ(toast.title, std::optional<std::string>("Saved"));
        EXPECT_FALSE(toast.subTitle);
    }
}

TEST(AlertToastBanner, anEmptyPaletteEntryIsClearNotBlurred) {
    auto config = Config::makeDefault();
    // An empty hex string resolves to Color::clear, not a blurred background.
    config->global->palette->light->success = "";
    auto toast = AlertToast(std::string("Saved"), config, false).resolved(ColorScheme::light);
    EXPECT_EQ(toast.style->backgroundColor, platform::Color::clear);
}

TEST(AlertToastKinds, equality) {
    using T = AlertToast::AlertType;
    // Kinds compare by their kind and their payload: the same name and colour are equal; a
    // different colour or kind is not.
    EXPECT_EQ(T::loading(), T::loading());
    EXPECT_EQ(T::systemImage("star", platform::Color::red), T::systemImage("star", platform::Color::red));
    EXPECT_NE(T::systemImage("star", platform::Color::red), T::systemImage("star", platform::Color::blue));
    EXPECT_NE(T::complete(platform::Color::red), T::error(platform::Color::red));
    // Banners with different animations are different display modes.
    EXPECT_NE(AlertToast::DisplayMode::banner(AlertToast::BannerAnimation::slide),
              AlertToast::DisplayMode::banner(AlertToast::BannerAnimation::pop));
    EXPECT_EQ(AlertToast::DisplayMode::hud(), AlertToast::DisplayMode::hud());
}

TEST(AnimatedMarks, pathsAndLineWidths) {
    // For a side of 50, the check mark has three elements starting at (0, 25), (20, 50) and (50,
    // 0).
    auto check = AnimatedCheckmark::path(50).elements();
    ASSERT_EQ(check.size(), 3u);
    EXPECT_EQ(check[0].points[0], (platform::Point{0, 25}));
    EXPECT_EQ(check[1].points[0], (platform::Point{20, 50}));
    EXPECT_EQ(check[2].points[0], (platform::Point{50, 0}));
    // The X mark has four elements.
    EXPECT_EQ(AnimatedXmark::path(10).elements().size(), 4u);
}

// A screen with a toast whose flag and kind the test drives.
struct ToastScreen : platform::ObservableObject {
    platform::Published<bool> showing{this, false};
    platform::Published<bool> loading{this, false};
};

// Puts the toast over a 390 × 800 screen with a given duration and an offset of 0; taps and
// completions are counted through ints the test holds too.
struct ToastHost : platform::View<ToastHost> {
    platform::ObservedObject<ToastScreen> screen;
    std::shared_ptr<Config> config;
    double duration = 2.0;
    std::shared_ptr<int> completions;
    std::shared_ptr<int> taps;

    platform::AnyView body() const {
        // Taken out of the wrapper so the closure can keep the object after body returns.
        auto s = screen.object();
        auto cfg = config;
        return toast(platform::Text("screen").frame(390, 800), screen.binding(&ToastScreen::showing), duration, true,
                     0,
                     [s, cfg] {
                         // The flag is read each time the toast is built, so switching loading
                         // switches between the loading hud and the "Saved" banner.
                         if (s->loading.get())
                             return AlertToast(AlertToast::DisplayMode::hud(), AlertToast::AlertType::loading(),
                                               std::string("Loading"));
                         return AlertToast(std::string("Saved"), cfg, false);
                     },
                     [t = taps] { ++*t; }, [c = completions] { ++*c; });
    }
};

struct ToastTiming : ::testing::Test {
    testing::ManualTime time;
    std::shared_ptr<ToastScreen> screen = std::make_shared<ToastScreen>();
    std::shared_ptr<int> completions = std::make_shared<int>(0);
    std::shared_ptr<int> taps = std::make_shared<int>(0);
    // A unique_ptr, so open() can build a new window with another duration and a test can drop it.
    std::unique_ptr<testing::FakeWindow> window;

    void open(double duration = 2.0) {
        window = std::make_unique<testing::FakeWindow>(
            ToastHost{{}, screen, Config::makeDefault(), duration, completions, taps});
    }
    void settle() { window->settle(); }
    // Moves the manual clock, then lays the window out, so whatever the timers changed shows in
    // the tree.
    void advance(double seconds) {
        time.advance(seconds);
        window->window.layout();
    }
    void show(bool on) {
        screen->showing = on;
        settle();
    }
    // Shown means the text is in the view tree at all, wherever the toast is drawn.
    bool shown(const std::string& text = "Saved") const { return window->inspector.countText(text) > 0; }
};

TEST_F(ToastTiming, leavesAfterItsDurationAndReportsItsDeparture) {
    open();
    show(true);
    EXPECT_TRUE(shown());
    // With a two-second duration, the toast is still there at 1.9 s and gone at 2.1 s.
    advance(1.9);
    EXPECT_TRUE(shown());
    advance(0.2);
    EXPECT_FALSE(shown());
    // Its timed departure also writes false into the binding, and reports one completion.
    EXPECT_FALSE(screen->showing.get());
    EXPECT_EQ(*completions, 1);
}

TEST_F(ToastTiming, comesInFromTheTopAndLeavesUnderItsSpring) {
    open();
    show(true);
    const auto text = window->inspector.findText("Saved").frame();
    // blank compares a pixel with one at (195, 700), which the toast never covers.
    auto blank = [&](platform::Point p) { return window->window.render().pixelAt(int(p.x), int(p.y)) ==
                                                 window->window.render().pixelAt(195, 700); };
    // Four points left of the title, on the card's background.
    const platform::Point card{text.minX() - 4, text.midY()};
    // Just shown, the card is still above the screen.
    EXPECT_TRUE(blank(card));  // still above the screen
    EXPECT_TRUE(window->window.isAnimating());
    advance(0.6);
    EXPECT_FALSE(blank(card));
    // Tapping starts the card's way out, so it is still drawn at this point.
    window->inspector.findText("Saved").tap();
    settle();
    EXPECT_FALSE(blank(card));  // leaving, drawn on its way out
    advance(0.6);
    EXPECT_TRUE(blank(card));
}

TEST_F(ToastTiming, aTapDismissesAtOnce) {
    open();
    show(true);
    window->inspector.findText("Saved").tap();
    settle();
    // A tap removes the toast from the tree at once, and counts one tap and one completion.
    EXPECT_FALSE(shown());
    EXPECT_EQ(*taps, 1);
    EXPECT_EQ(*completions, 1);
    advance(3);
    // The cancelled timer does not report the departure a second time.
    EXPECT_EQ(*completions, 1);
}

TEST_F(ToastTiming, showingAgainGivesTheFullTimeAgain) {
    open();
    show(true);
    advance(1.0);
    show(false);
    advance(0.5);
    // Shown again at 1.5 s, so a new two-second timer runs until 3.5 s.
    show(true);
    advance(1.0);  // the first presentation's timer would have fired here
    EXPECT_TRUE(shown());
    EXPECT_TRUE(screen->showing.get());
    advance(1.1);
    EXPECT_FALSE(shown());
    // Two completions: one for the hide, one for the second departure.
    EXPECT_EQ(*completions, 2);
}

TEST_F(ToastTiming, hiddenAndShownAgainWithinOneTurnGetsTheFullTimeAgain) {
    open();
    show(true);
    advance(1.0);
    // Both writes land before settle, so the screen only ever sees true.
    screen->showing = false;
    screen->showing = true;  // before the screen updates: it never sees the toast hidden
    settle();
    // At 2.5 s the first timer's two seconds have passed, yet the toast stays.
    advance(1.5);  // the first presentation's timer would have fired here
    EXPECT_TRUE(shown());
    EXPECT_TRUE(screen->showing.get());
    // 0.6 s more makes 2.1 s since the flag was written again, so the restarted timer has fired.
    advance(0.6);
    EXPECT_FALSE(shown());
    EXPECT_EQ(*completions, 1);  // it left the screen once
}

// Stands in for the token call: sleeps on the platform clock for the given time, then returns
// "renewed".
platform::Task<std::optional<std::string>> renewalTaking(double seconds) {
    co_await platform::sleepFor(platform::Seconds(seconds));
    co_return "renewed";
}

// Starts a token refresh for "/renewal" through the shared manager.
platform::Task<void> renewToken() { co_await VeskTokenManager::refreshToken(nullptr, "/renewal"); }

// The device's clock set back or forward an hour (by hand, or by network time after travel) while a search is
// debounced, a toast is up and a request waits for a token renewal: each still ends after its own delay.
TEST_F(ToastTiming, settingTheWallClockMovesNoDelay) {
    // One case for each direction of the clock change.
    for (const double hours : {-1.0, 1.0}) {
        SCOPED_TRACE(hours);
        testing::ManualTime fresh;  // a clock of its own per case
        // Clears the shared manager so no earlier renewal or tokenizer is left.
        VeskTokenManager::shared().reset();
        open();
        // Times are measured from this clock's elapsed time, which counts the time it is advanced
        // and not the wall clock.
        const double start = fresh.elapsed();
        const auto since = [&] { return fresh.elapsed() - start; };

        platform::PassthroughSubject<std::string> typed;
        std::optional<double> searchedAt;
        // Debounced by 0.5 s, so the single "tea" should be searched at 0.5 s.
        auto search = typed.publisher().debounce(platform::Seconds(0.5)).sink([&](const std::string&) {
            searchedAt = since();
        });
        typed.send("tea");
        show(true);
        // The renewal takes one second.
        VeskTokenManager::shared().setTokenizer([] { return renewalTaking(1.0); });
        auto renewal = renewToken();
        auto waiting = VeskTokenManager::getToken("/waiting", false);  // looks after 0.2, 0.6 and 1.4 s
        // Runs the queued work so the renewal has started before the clock is moved.
        fresh.runUntilIdle();
        // The refresh must be in flight, or the wall-clock change would not be tested against it.
        ASSERT_TRUE(VeskTokenManager::shared().isRefreshing());

        // Moves only the wall clock, by the case's hour, leaving the elapsed time alone.
        fresh.clock->setWallClock(fresh.clock->now() + std::chrono::hours(static_cast<int>(hours)));
        std::optional<double> tokenAt;
        std::optional<double> toastGoneAt;
        // Thirty steps of 0.1 s cover three seconds.
        for (int step = 0; step < 30; ++step) {
            advance(0.1);
            // Each time is taken at the first step that sees the event, with the steps 0.1 s
            // apart.
            if (!tokenAt && waiting.isDone()) tokenAt = since();
            if (!toastGoneAt && !shown()) toastGoneAt = since();
        }
        // -1: never within the three seconds
        EXPECT_NEAR(searchedAt.value_or(-1), 0.5, 1e-6);
        // The renewal ends at 1.0 s, so the poll at 1.4 s is the first to find the token.
        EXPECT_NEAR(tokenAt.value_or(-1), 1.4, 1e-6);
        // The toast's two-second duration holds regardless of the wall clock.
        EXPECT_NEAR(toastGoneAt.value_or(-1), 2.0, 1e-6);
        if (waiting.isDone()) EXPECT_EQ(waiting.result(), std::optional<std::string>("renewed"));
        EXPECT_TRUE(renewal.isDone());
        // Drops this case's window before its clock goes out of scope at the end of the iteration.
        window.reset();
    }
}

TEST_F(ToastTiming, noDurationMeansTheToastStays) {
    // Zero, negative and NaN durations all mean no timer at all.
    for (double duration : {0.0, -1.0, std::nan("")}) {
        // Each case builds a new window with its own duration.
        open(duration);
        show(true);
        advance(30);
        EXPECT_TRUE(shown()) << duration;
        // Hides the toast before the next case.
        show(false);
    }
}

TEST_F(ToastTiming, aLoadingToastStaysAndItsRulesEndWithIt) {
    open();
    screen->loading = true;
    show(true);
    // A loading hud ignores the duration: still there after ten seconds.
    advance(10);
    EXPECT_TRUE(shown("Loading"));
    // Tapping a loading hud does not dismiss it.
    window->inspector.findText("Loading").tap();
    settle();
    EXPECT_TRUE(shown("Loading"));
    show(false);
    // Set while the toast is hidden, so the next showing builds the banner again.
    screen->loading = false;
    show(true);
    EXPECT_TRUE(shown());
    // Its two-second duration applies once more.
    advance(2.1);
    EXPECT_FALSE(shown());
}

// A toast on a piece of the screen: the whole safe area, or a small piece low on it.
struct PlacedToastHost : platform::View<PlacedToastHost> {
    // Toasts with a duration of 0, so they stay put while the test measures them.
    platform::ObservedObject<ToastScreen> screen;
    AlertToast::DisplayMode mode;
    double offsetY = 0;
    bool lowPiece = false;

    platform::AnyView body() const {
        const auto form = mode;
        platform::AnyView piece = platform::Text("piece");
        // Either a 390 × 100 piece or a piece that fills what its parent offers.
        piece = lowPiece ? piece.frame(390, 100)
                         : piece.frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                               .maxHeight = platform::infinity});
        piece = toast(piece, screen.binding(&ToastScreen::showing), 0, true, offsetY, [form] {
            return AlertToast(form, AlertToast::AlertType::regular(), std::string("Placed"));
        });
        if (!lowPiece) return piece;
        // The low piece sits 600 points down, between spacers.
        return platform::VStack(platform::HorizontalAlignment::center, 0,
                                {platform::AnyView(platform::Spacer()).frame(390, 600), piece, platform::Spacer()});
    }
};

TEST(ToastPlacement, theAlertCentresOnTheWholeScreenAndTheHudSitsNearItsTopWhereverTheContentIs) {
    struct Case {
        AlertToast::DisplayMode mode;
        double offsetY;
        bool lowPiece;
    };
    // Alerts fill the whole safe area, with and without an offset; huds sit on the low piece with
    // and without an offset, and once on the full piece.
    for (const Case& c : {Case{AlertToast::DisplayMode::alert(), 0, false}, Case{AlertToast::DisplayMode::alert(), 40, false},
                          Case{AlertToast::DisplayMode::hud(), 0, true}, Case{AlertToast::DisplayMode::hud(), 30, true},
                          Case{AlertToast::DisplayMode::hud(), 0, false}}) {
        testing::ManualTime time;
        auto screen = std::make_shared<ToastScreen>();
        testing::FakeWindow window(PlacedToastHost{{}, screen, c.mode, c.offsetY, c.lowPiece});
        // Insets as in the other tests: 47 points at the top and 34 at the bottom.
        window.window.setSafeAreaInsets({47, 0, 34, 0});
        screen->showing = true;
        window.settle();
        time.advance(1);  // past the spring that brings the card in
        window.settle();
        // Finds the toast's card in the tree by its type.
        const platform::Rect card = window.inspector.find<AlertToast>().frame();
        if (c.mode == AlertToast::DisplayMode::alert()) {
            // The middle of the window, safe areas included, not of the safe area the content fills.
            EXPECT_NEAR(card.midY(), 844 / 2 + c.offsetY, 1) << c.offsetY;
        } else {
            // The hud's middle is its own height below the offset: at an offset of 30, a 40-point
            // card centres at 70, its top at 50, however low the content sits.
            EXPECT_NEAR(card.midY(), c.offsetY + card.height(), 1) << c.offsetY;  // its own height below the top
        }
    }
}

}  // namespace
}  // namespace vesk
