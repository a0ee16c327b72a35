// Popups and the bottom sheet: their analytics, dismissal and keyboard rules; keyboard tracking; scrolling from
// code.
#include <gtest/gtest.h>

#include "FoundationFixtures.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/foundation/BottomSheet.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/OverlayPopup.hpp"
#include "VeskSDK/ui/foundation/ScrollReader.hpp"
#include "platform/ui/ScrollView.hpp"

namespace vesk {
namespace {

using testing::CapturedAnalytics;
using Names = std::vector<std::string>;

struct PopupScreen : platform::ObservableObject {
    platform::Published<bool> showing{this, false};
};

// Observable flag the popup's visibility is bound to; the tests flip it through set() and read it
// back to see whether a dismissal wrote false into the binding.
struct CenteredHost : platform::View<CenteredHost> {
    // Shared with the fixture through a shared_ptr, so the view and the test see the same flag.
    platform::ObservedObject<PopupScreen> screen;
    platform::AnyView body() const {
        // Analytics names are built as page, component, then "modal" and the event; for example
        // "transaction_detail" + "feedback_submitted" gives
        // "transaction_detail_feedback_submitted_modal_launched".
        return centeredPopup(platform::Text("screen").frame(390, 800), Config::makeDefault(),
                             screen.binding(&PopupScreen::showing), std::nullopt, std::string("Report sent"),
                             std::string("feedback_submitted"), testing::pageMeta("transaction_detail"));
    }
};

// The overlay popup over `area`.
struct OverlayHost : platform::View<OverlayHost> {
    platform::ObservedObject<PopupScreen> screen;
    // A field rather than a constant, so a test can put the sheet over half the window or the
    // whole of it.
    platform::AnyView area = platform::Text("screen").frame(390, 800);
    platform::AnyView body() const {
        // The content closure yields the "amount field" text, which the tests find to locate the
        // card.
        return overlayPopup(area, Config::makeDefault(), screen.binding(&PopupScreen::showing), "Add money",
                            [] { return platform::AnyView(platform::Text("amount field")); }, std::string("add_fund"),
                            testing::pageMeta("goal_detail"));
    }
};

struct Popups : ::testing::Test {
    // Holds every analytics event sent while the test runs; names() lists them in order.
    CapturedAnalytics captured;
    std::shared_ptr<PopupScreen> screen = std::make_shared<PopupScreen>();
    // Counts resignFirstResponderNotification posts, so it shows how often a dismissal closed the
    // keyboard.
    int resigned = 0;
    platform::AnyCancellable resigns = platform::NotificationCenter::defaultCenter().addObserver(
        resignFirstResponderNotification, [this](const platform::Notification&) { ++resigned; });

    // Writes the flag, then settles the window, so the view update and the work it triggers have
    // run before anything is asserted.
    void set(testing::FakeWindow& w, bool on) {
        screen->showing = on;
        w.settle();
    }
};

TEST_F(Popups, centredPopupReportsTapThenClose) {
    // Built with the fixture's screen, so the popup's binding writes into the flag the test reads.
    testing::FakeWindow w{CenteredHost{{}, screen}};
    set(w, true);
    EXPECT_EQ(w.inspector.countText("Report sent"), 1u);
    // The close button is found by its accessibility label; tapping it must both write false into
    // the binding and send the close_button_tapped event before the closed event.
    w.inspector.findAccessibilityLabel("close").tap();
    w.settle();
    EXPECT_FALSE(screen->showing.get());
    EXPECT_EQ(captured.names(), (Names{"transaction_detail_feedback_submitted_modal_launched",
                                       "transaction_detail_feedback_submitted_modal_close_button_tapped",
                                       "transaction_detail_feedback_submitted_modal_closed"}));
    set(w, true);
    // (5, 5) is outside the centred card, so the tap lands on the backdrop.
    w.window.tap({5, 5});  // the backdrop
    w.settle();
    EXPECT_FALSE(screen->showing.get());
    // Index 3 is the second opening's launched event, so the backdrop tap and its close come
    // fourth and fifth.
    EXPECT_EQ(captured.names().at(4), "transaction_detail_feedback_submitted_modal_backdrop_tapped");
    EXPECT_EQ(captured.names().at(5), "transaction_detail_feedback_submitted_modal_closed");
    // The first event's fields carry the full component name and the page alone as its context.
    EXPECT_EQ(captured.events[0].at("component"), "transaction_detail_feedback_submitted_modal");
    EXPECT_EQ(captured.events[0].at("context"), "transaction_detail");
}

TEST_F(Popups, overlayPopupLaunchesAndClosesWithEachOpening) {
    testing::FakeWindow w{OverlayHost{{}, screen}};
    // The overlay is in the view tree from the start; only the flag turning true counts as a
    // launch.
    EXPECT_TRUE(captured.events.empty());  // in the tree while hidden, but not launched
    set(w, true);
    set(w, false);
    set(w, true);
    w.inspector.findAccessibilityLabel("close").tap();
    w.settle();
    // Hiding by setting the flag to false still sends a closed event, without a tapped one.
    EXPECT_EQ(captured.names(),
              (Names{"goal_detail_add_fund_modal_launched", "goal_detail_add_fund_modal_closed",
                     "goal_detail_add_fund_modal_launched", "goal_detail_add_fund_modal_close_button_tapped",
                     "goal_detail_add_fund_modal_closed"}));
    // Two dismissals: the flag set to false, and the close button.
    EXPECT_EQ(resigned, 2);  // every dismissal closes the keyboard
}

TEST_F(Popups, theSheetSitsBelowTheAreaUntilShownAndTheBackdropClosesIt) {
    testing::FakeWindow w{OverlayHost{{}, screen}, {390, 800}};
    w.settle();
    // Hidden, the card's top is at or below the area's 800-point bottom, so none of it shows.
    EXPECT_GE(w.inspector.findText("amount field").frame().minY(), 800);
    set(w, true);
    w.settle();
    auto field = w.inspector.findText("amount field").frame();
    EXPECT_EQ(field.maxY(), 800);  // the card's bottom on the area's bottom (no safe area here)
    // With its bottom at 800, a top below 600 means the card is under 200 points tall.
    EXPECT_GT(field.minY(), 600);
    w.window.tap({5, 5});
    w.settle();
    EXPECT_FALSE(screen->showing.get());
    // One dismissal by the backdrop, so one resign.
    EXPECT_EQ(resigned, 1);
}

TEST_F(Popups, aLongDownwardDragClosesTheSheetAndAShortOneDoesNot) {
    testing::FakeWindow w{OverlayHost{{}, screen}, {390, 800}};
    set(w, true);
    w.settle();
    auto title = w.inspector.findText("Add money").frame().center();
    // A 20-point drag from the title is too short; the sheet stays and springs back.
    w.window.drag(title, {title.x, title.y + 20});
    w.settle();
    EXPECT_TRUE(screen->showing.get());
    // 801 allows a point of rounding over the area's bottom edge.
    EXPECT_LT(w.inspector.findText("amount field").frame().maxY(), 801);
    // 150 points is past what dragEndDismisses accepts for a card this size.
    w.window.drag(title, {title.x, title.y + 150});
    w.settle();
    EXPECT_FALSE(screen->showing.get());
    EXPECT_EQ(resigned, 1);
}

TEST_F(Popups, aHiddenSheetDrawsNothingInOrBelowItsArea) {
    // The sheet covers the top half of the window only.
    auto half = OverlayHost{{}, screen, platform::Text("screen")}.frame(390, 400);
    testing::FakeWindow w{platform::VStack(platform::HorizontalAlignment::center, 0, {half, platform::Spacer()}),
                          {390, 800}};
    w.window.setColorScheme(platform::ColorScheme::dark);  // the card differs from the window
    w.settle();
    // The pixel at y = 790 is far below the area and serves as the empty reference.
    auto canvas = w.window.render();
    auto empty = canvas.pixelAt(195, 790);
    // Rows just above, on and below the area's bottom edge must all match the empty pixel: a
    // hidden card drawn over the edge would show here.
    for (int y : {396, 399, 402, 450}) EXPECT_EQ(canvas.pixelAt(195, y), empty) << y;
    // A tap below the area hits nothing, so the hidden sheet's backdrop does not reach past its
    // area.
    EXPECT_FALSE(w.window.tap({195, 420}));
}

TEST_F(Popups, theShownSheetAndItsBackdropReachUnderTheSafeArea) {
    auto wholeWindow = platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity};
    testing::FakeWindow w{OverlayHost{{}, screen, platform::Text("screen").frame(wholeWindow)}, {390, 800}};
    // 47 points at the top and 34 at the bottom, as the tests' own expectations use them.
    w.window.setSafeAreaInsets({47, 0, 34, 0});
    set(w, true);
    w.settle();
    // The card's content stops at the bottom inset, 800 − 34 = 766.
    EXPECT_EQ(w.inspector.findText("amount field").frame().maxY(), 800 - 34);
    // (5, 5) lies inside the top inset, so the dimming backdrop reaches under the safe area.
    EXPECT_NE(w.window.render().pixelAt(5, 5), (platform::Pixel{255, 255, 255, 255}));  // dimmed
}

// A popup whose content is taller than the window's room for it: thirty rows, then its main button.
struct TallHost : platform::View<TallHost> {
    platform::ObservedObject<PopupScreen> screen;
    platform::AnyView body() const {
        const auto content = [] {
            std::vector<platform::AnyView> rows;
            // Thirty rows of 30 points give 900 points, before the 50-point button, which is more
            // than the 800-point window.
            for (int i = 1; i <= 30; ++i) rows.push_back(platform::Text("row " + std::to_string(i)).frame(200, 30));
            rows.push_back(platform::Text("Report").frame(300, 50));
            return platform::AnyView(platform::VStack(std::move(rows)));
        };
        auto wholeWindow = platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity};
        return overlayPopup(platform::Text("screen").frame(wholeWindow), Config::makeDefault(),
                            screen.binding(&PopupScreen::showing), "What is wrong?", content, std::string("report"),
                            testing::pageMeta("transaction_detail"));
    }
};

// Content taller than its room scrolls inside the card: the card's top stays below the top safe area, scrolled to
// its end the main button stands whole above the home-gesture zone, and the card's own background reaches the
// window's foot under that zone.
TEST_F(Popups, contentTallerThanTheRoomScrollsWithItsButtonWholeAboveTheHomeGestureZone) {
    // The test's own manual clock drives the card's spring, which advance() then moves on.
    testing::ManualTime time;
    testing::FakeWindow w{TallHost{{}, screen}, {390, 800}};
    w.window.setSafeAreaInsets({47, 0, 34, 0});
    w.window.setColorScheme(platform::ColorScheme::dark);  // the card differs from the window
    set(w, true);
    time.advance(1);  // the card's spring comes to rest
    w.settle();
    const platform::Rect title = w.inspector.findText("What is wrong?").frame();
    EXPECT_GE(title.minY(), 47);
    EXPECT_GT(w.inspector.findText("Report").frame().minY(), 800 - 34);  // below the room, until scrolled
    // Four points below the title lands on the card's padding, giving the card's colour as a
    // reference.
    const auto card = w.window.render().pixelAt(195, int(title.maxY()) + 4);  // the title's padding, on the card
    EXPECT_NE(card, (platform::Pixel{255, 255, 255, 255}));
    // 3000 points is far more than the overflow, so the content ends scrolled to its end.
    w.window.scroll({195, 500}, {0, 3000});
    w.settle();
    const platform::Rect button = w.inspector.findText("Report").frame();
    // Scrolled to the end, the button ends at or above 766, the top of the home-gesture zone.
    EXPECT_LE(button.maxY(), 800 - 34);
    EXPECT_GE(button.minY(), 47);
    const auto canvas = w.window.render();
    // Rows inside the bottom 34 points must still be the card's colour, so its background runs to
    // the window's last row.
    for (int y : {800 - 30, 800 - 10, 800 - 1}) EXPECT_EQ(canvas.pixelAt(195, y), card) << y;
}

TEST_F(Popups, theCentredPopupScalesInFromItsCentreUnderTheHostsAnimation) {
    testing::ManualTime time;
    testing::FakeWindow w{CenteredHost{{}, screen}};
    // The corner pixel before anything is shown, to compare the dimming against.
    const auto plain = w.window.render().pixelAt(5, 5);
    // The host's linear one-second animation drives the popup's scale-in in place of its own.
    platform::withAnimation(platform::Animation::linear(1), [this] { screen->showing = true; });
    w.settle();
    time.advance(0.25);  // the backdrop covers the middle quarter only
    EXPECT_EQ(w.window.render().pixelAt(5, 5), plain);
    // (150, 330) is near the window's middle, so it is already dimmed when the backdrop has grown
    // a quarter of the way.
    EXPECT_NE(w.window.render().pixelAt(150, 330), plain);  // the backdrop beside the card, both a quarter grown
    time.advance(0.8);
    // 1.05 s in total is past the one-second animation, so the backdrop covers the corners and
    // nothing animates.
    EXPECT_NE(w.window.render().pixelAt(5, 5), plain);  // dimmed to the corners
    EXPECT_FALSE(w.window.isAnimating());
}

TEST_F(Popups, theSheetSlidesUpAndDownWithItsSpring) {
    testing::ManualTime time;
    testing::FakeWindow w{OverlayHost{{}, screen}};
    // In dark mode the card's colour differs from what lies behind it, so pixel comparisons can
    // see it.
    w.window.setColorScheme(platform::ColorScheme::dark);  // the card differs from what is behind it
    w.settle();
    // A place near the bottom of the area, which the card covers from early on its way up until late on its way
    // down.
    auto low = [&] { return w.window.render().pixelAt(120, 795); };
    // The pixel at (120, 795) with the sheet hidden is the reference for "not covered".
    const auto hidden = low();
    set(w, true);
    // Right after the flag changes, the card is still drawn at its old place below the area.
    EXPECT_EQ(low(), hidden);  // drawn where it was, below the area
    time.advance(0.05);        // two thirds of the way up
    EXPECT_NE(low(), hidden);
    time.advance(1);
    EXPECT_NE(low(), hidden);
    set(w, false);
    // Right after hiding, the card is still drawn where it was shown.
    EXPECT_NE(low(), hidden);  // drawn where it was
    time.advance(0.02);
    EXPECT_NE(low(), hidden);  // on its way down
    time.advance(1);
    // A second later the spring has carried it out of the area again.
    EXPECT_EQ(low(), hidden);
}

TEST(BottomSheetGeometry, positionsAndDragRules) {
    // cardTop takes the area's height, the card's height, whether it is shown and a drag offset:
    // hidden it sits at 800, below an 800-point area.
    EXPECT_EQ(BottomSheet::cardTop(800, 300, false, 0), 800);
    // Shown, it sits at 800 − 300 = 500.
    EXPECT_EQ(BottomSheet::cardTop(800, 300, true, 0), 500);
    // A 40-point offset lowers it: 500 + 40 = 540.
    EXPECT_EQ(BottomSheet::cardTop(800, 300, true, 40), 540);
    // A card of zero height sits at the bottom even when shown.
    EXPECT_EQ(BottomSheet::cardTop(800, 0, true, 0), 800);
    // Upward drags are clamped to zero; downward ones pass through unchanged.
    EXPECT_EQ(BottomSheet::dragOffsetFor(-30), 0);
    EXPECT_EQ(BottomSheet::dragOffsetFor(30), 30);
    struct Case {
        double translation, predicted;
        bool dismisses;
    };
    // With a 300-point card, a 90-point drag keeps it and 90.5 closes it; a short drag with a far
    // predicted end (1001) also closes it; an upward fling never does.
    for (auto c : {Case{90, 90, false}, Case{90.5, 90.5, true}, Case{20, 1001, true}, Case{-50, -2000, false}}) {
        EXPECT_EQ(BottomSheet::dragEndDismisses(c.translation, c.predicted, 300), c.dismisses) << c.translation;
    }
}

TEST(Keyboard, heightsAndTheAvoider) {
    std::vector<double> heights;
    // Three posts yield exactly three values, so the publisher sends nothing on subscription.
    auto subscription = keyboardHeight().sink([&](double h) { heights.push_back(h); });
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(platform::Notification{keyboardWillShowNotification, {}, {{keyboardFrameEndKey, platform::Rect{0, 500, 390, 300}}}});
    // A will-show without an end frame yields 0.
    center.post(platform::Notification{keyboardWillShowNotification, {}, {}});
    // Will-hide yields 0 even when it carries a frame.
    center.post(platform::Notification{keyboardWillHideNotification, {}, {{keyboardFrameEndKey, platform::Rect{0, 500, 390, 300}}}});
    EXPECT_EQ(heights, (std::vector<double>{300, 0, 0}));

    // avoidKeyboard wraps only "Save"; "note" is the control, left in place.
    testing::FakeWindow w(platform::VStack({avoidKeyboard(platform::Text("Save")), platform::Text("note")}));
    center.post(platform::Notification{keyboardWillShowNotification, {}, {{keyboardFrameEndKey, platform::Rect{0, 500, 390, 300}}}});
    w.settle();
    // While the keyboard shows, the wrapped view is gone from the tree.
    EXPECT_EQ(w.inspector.countText("Save"), 0u);
    // Posted by name alone, with no end frame.
    center.post(keyboardWillHideNotification);
    w.settle();
    EXPECT_EQ(w.inspector.countText("Save"), 1u);
}

TEST(ScrollReaderTest, scrollsTheEnclosingScrollViewOrSaysThereIsNone) {
    testing::ManualTime time;
    testing::ConsoleCapture console;
    // Filled by the builders during settle; each holds the proxy handed to one ScrollReader.
    std::shared_ptr<ScrollProxyProtocol> inside, outside;
    testing::FakeWindow w(platform::VStack({
        platform::ScrollView(platform::Axis::horizontal, false, ScrollReader([&](std::shared_ptr<ScrollProxyProtocol> p) {
                                 inside = p;
                                 return platform::AnyView(platform::Text("tags"));
                             })),
        ScrollReader([&](std::shared_ptr<ScrollProxyProtocol> p) {
            outside = p;
            return platform::AnyView(platform::Text("alone"));
        }),
    }));
    w.settle();
    // Both builders must have run, or the calls below would go through null pointers.
    ASSERT_TRUE(inside && outside);
    // Called first, so its message is the first line printed.
    outside->scrollToEnd();
    inside->scrollToEnd();
    auto lines = console.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Scroll view not found.");
    // rfind at position 0 checks that the line begins with "srll: ".
    EXPECT_EQ(lines[1].rfind("srll: ", 0), 0u);
}

}  // namespace
}  // namespace vesk
