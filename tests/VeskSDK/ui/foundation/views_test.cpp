// The foundation's views: amounts, cards, shapes, the loading look, right-to-left, empty state, summaries and
// the scaffold.
#include <gtest/gtest.h>

#include "FoundationFixtures.hpp"
#include "InjectedDeviceSettings.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/SafeArea.hpp"
#include "platform/reactive/NotificationCenter.hpp"
#include "VeskSDK/ui/foundation/ScrollReader.hpp"
#include "VeskSDK/ui/foundation/Shapes.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/SummaryText.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "VeskSDK/ui/foundation/VeskBaseView.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskSummaryView.hpp"

namespace vesk {
namespace {

using platform::Color;
using platform::ColorScheme;
using platform::Point;
using platform::Rect;

// Each case lists the three structure switches, the amount and the compact flag, then the four
// pieces expected in order. With the currency trailing, the pieces are sign, whole part, fraction
// and currency; with it leading, the sign slot and the currency slot move to the front. The
// prefixSign switch only changes the order when the currency leads. Turning showSign off leaves an
// empty string in the sign's slot rather than dropping the slot.
TEST(AmountPieces, orderFollowsTheStructureSwitches) {
    struct Case {
        bool prefixCurrency, prefixSign, showSign;
        double amount;
        bool compact;
        std::array<std::string, 4> pieces;
    };
    // Compact -1234.5 gives "1.23K" with an empty fraction, but full gives "1,234" and ".50".
    // Compact 999.5 stays below a thousand, so it keeps its ".50" fraction. Compact 999999 is
    // expected as "1000.00K": the K unit holds and does not roll over. Positive amounts always
    // leave the sign slot empty.
    const Case cases[] = {
        {false, true, true, -1234.5, true, {"-", "1.23K", "", " AED"}},
        {false, true, true, -1234.5, false, {"-", "1,234", ".50", " AED"}},
        {false, false, true, -5, true, {"-", "5", "", " AED"}},
        {false, true, false, -5, true, {"", "5", "", " AED"}},
        {true, true, true, -5, true, {"-", "AED ", "5", ""}},
        {true, false, true, -5, true, {"AED ", "-", "5", ""}},
        {true, true, false, -5, true, {"AED ", "", "5", ""}},
        {false, true, true, 999.5, true, {"", "999", ".50", " AED"}},
        {false, true, true, 999999, true, {"", "1000.00K", "", " AED"}},
    };
    for (const auto& c : cases) {
        Config::Global::Structure s;
        s.prefixAmountCurrency = c.prefixCurrency;
        s.prefixAmountSign = c.prefixSign;
        s.showAmountSign = c.showSign;
        // Streaming the amount labels a failing case, though the -5 cases share one label.
        EXPECT_EQ(amountPieces(c.amount, "AED", s, c.compact), c.pieces) << c.amount;
    }
}

TEST(AmountView, aTapSwitchesBetweenCompactAndFull) {
    auto config = Config::makeDefault();
    // The currency text is read through tr, so the expectation follows the localized string of the
    // default configuration.
    std::string aed = tr("vesk_sdk_str_aed");
    testing::FakeWindow w(AmountView(1234.5, std::nullopt, std::nullopt, std::nullopt, true, true, std::string("/mo"),
                                     config)
                              .id("amount"));
    // The view starts compact, and the "/mo" suffix follows the currency in both forms.
    EXPECT_EQ(w.text_of("amount"), "1.23K " + aed + "/mo");
    w.tap("amount");
    EXPECT_EQ(w.text_of("amount"), "1,234.50 " + aed + "/mo");
    // A missing amount shows "0" and the currency with no fraction; this view is given no suffix.
    testing::FakeWindow absent(
        AmountView(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, true, std::nullopt, config).id("a"));
    EXPECT_EQ(absent.text_of("a"), "0 " + aed);
}

TEST(VeskCardStyle, layersByState) {
    auto config = Config::makeDefault();
    const auto& p = *config->palette(ColorScheme::light);
    // The last two arguments are the active and hidden flags. The idle card fills with
    // cardBackground, tints with foreground at 10% opacity, and casts a primary-coloured shadow
    // with radius 25, offset (0, 15) and corner radius 10.
    auto idle = cardBackgroundStyle(*config, ColorScheme::light, false, false);
    EXPECT_EQ(idle.fill, colorFromHex(p.cardBackground));
    EXPECT_EQ(idle.tint, colorFromHex(p.foreground).opacity(0.1));
    EXPECT_EQ(idle.shadow, colorFromHex(p.primary));
    EXPECT_EQ(idle.shadowRadius, 25);
    EXPECT_EQ(idle.shadowOffset, (Point{0, 15}));
    EXPECT_EQ(idle.cornerRadius, 10);
    // Being active swaps the tint for the palette's active colour. It also fades the shadow to 10%
    // opacity and doubles its radius to 50.
    auto active = cardBackgroundStyle(*config, ColorScheme::light, true, false);
    EXPECT_EQ(active.tint, colorFromHex(p.active));
    EXPECT_EQ(active.shadow, colorFromHex(p.primary).opacity(0.1));
    EXPECT_EQ(active.shadowRadius, 50);
    // Hiding clears the fill, tint and shadow whether or not the card is active.
    for (bool isActive : {false, true}) {
        auto hidden = cardBackgroundStyle(*config, ColorScheme::light, isActive, true);
        EXPECT_TRUE(hidden.fill.isClear() && hidden.tint.isClear() && hidden.shadow.isClear());
    }
}

TEST(VeskCard, aTapActionMakesTheWholeCardAButton) {
    int taps = 0;
    // The final closure is the tap action; a single tap on the card's id must run it exactly once.
    testing::FakeWindow w(VeskCard(Config::makeDefault(), [] { return platform::AnyView(platform::Text("Card")); }, false,
                                   false, [&taps] { ++taps; })
                              .id("card"));
    w.tap("card");
    EXPECT_EQ(taps, 1);
}

// Keeps the first point of every element except close, which carries no point. A polygon path thus
// becomes its corner list in drawing order.
std::vector<Point> vertices(const platform::Path& path) {
    std::vector<Point> out;
    for (const auto& e : path.elements())
        if (e.verb != platform::Path::Verb::close) out.push_back(e.points[0]);
    return out;
}

TEST(Shapes, outlines) {
    // Each corner of the bevel is cut 10 in from both edges: in a width of 100 the top edge runs
    // from x 10 to x 90. The expected corners start at 0, not at the rect's (5, 5) origin.
    EXPECT_EQ(vertices(BevelShape().path({5, 5, 100, 50})),
              (std::vector<Point>{{10, 0}, {90, 0}, {100, 10}, {100, 40}, {90, 50}, {10, 50}, {0, 40}, {0, 10}}));
    // The underline is a single segment along the bottom edge, at y equal to the height of 44.
    EXPECT_EQ(vertices(UnderlineShape().path({0, 0, 200, 44})), (std::vector<Point>{{0, 44}, {200, 44}}));
    EXPECT_EQ(RoundedCorner(12, topLeft | topRight).path({0, 0, 40, 20}).boundingBox(), (Rect{0, 0, 40, 20}));
    // An edge border given no edges draws nothing at all.
    EXPECT_TRUE(EdgeBorder(1, {}).path({0, 0, 10, 10}).isEmpty());
}

TEST(Shapes, edgeBordersMirrorOnlyForArabic) {
    // Only ar_AE moves the leading band to the right side: 100 wide less the 1-point width gives x
    // 99. Hebrew, though right-to-left in supportedLanguage, stays at x 0 here.
    for (auto [locale, leadingX] : {std::pair{"ar_AE", 99.0}, std::pair{"en_US", 0.0}, std::pair{"he_IL", 0.0}}) {
        // The injected locale lasts for one loop turn, so each case reads only its own locale.
        testing::InjectedDeviceSettings device(locale);
        auto bands = EdgeBorder(1, {Edge::leading, Edge::top}).path({0, 0, 100, 50});
        EXPECT_EQ(bands.elements()[0].points[0].x, leadingX) << locale;
    }
}

TEST(ShimmerPoints, sweepDiagonallyAndMirror) {
    Shimmer s(Shimmer::defaultAnimation(), Shimmer::defaultGradient(), 0.3);
    // An extent of 0.3 widens the sweep past both ends of the unit range: min is -0.3 and max is
    // 1.3.
    EXPECT_DOUBLE_EQ(s.min, -0.3);
    EXPECT_DOUBLE_EQ(s.max, 1.3);
    using platform::LayoutDirection;
    struct Case {
        LayoutDirection direction;
        bool initial;
        double sx, sy, ex, ey;
    };
    // Left to right, the gradient runs from (-0.3, -0.3) to (0, 0) at the start and from (1, 1) to
    // (1.3, 1.3) at the end. Right to left mirrors only x as 1 − x: -0.3 becomes 1.3 and 0 becomes
    // 1. The y values stay the same.
    for (auto c : {Case{LayoutDirection::leftToRight, true, -0.3, -0.3, 0, 0},
                   Case{LayoutDirection::leftToRight, false, 1, 1, 1.3, 1.3},
                   Case{LayoutDirection::rightToLeft, true, 1.3, -0.3, 1, 0},
                   Case{LayoutDirection::rightToLeft, false, 0, 1, -0.3, 1.3}}) {
        auto start = s.startPoint(c.initial, c.direction), end = s.endPoint(c.initial, c.direction);
        EXPECT_DOUBLE_EQ(start.x, c.sx);
        EXPECT_DOUBLE_EQ(start.y, c.sy);
        EXPECT_DOUBLE_EQ(end.x, c.ex);
        EXPECT_DOUBLE_EQ(end.y, c.ey);
    }
    EXPECT_EQ(Shimmer::defaultAnimation(), platform::Animation::linear(1.5).delay(0.25).repeatForever(false));
}

TEST(Shimmer, inactiveLeavesTheViewAloneAndThePlaceholderIsDisabled) {
    // An inactive shimmer adds no mask at all, so the view draws as it is.
    testing::FakeWindow plain(shimmer(platform::Text("x"), false).id("x"));
    EXPECT_EQ(plain.inspector.countType("Mask"), 0u);
    // The placeholder disables its content and masks it. The row's id stays reachable for the
    // enabled check.
    testing::FakeWindow loading(loadingPlaceholder(platform::Text("row").id("row")));
    EXPECT_FALSE(loading.inspector.findID("row").isEnabled());
    EXPECT_GT(loading.inspector.countType("Mask"), 0u);
}

TEST(RightToLeft, languagesInsetsAndTheDirectionalityModifier) {
    // Matching is by exact lowercase code: "AR" and the empty string find no language.
    for (auto [code, rtl] : {std::pair{"ar", true}, std::pair{"he", true}, std::pair{"fa", true}, std::pair{"ur", true},
                             std::pair{"AR", false}, std::pair{"en", false}, std::pair{"", false}}) {
        EXPECT_EQ(supportedLanguage(code).has_value(), rtl) << code;
    }
    // For Arabic the second and fourth values of the insets swap, so 10 moves to the last place.
    // English keeps the order as it is given.
    EXPECT_EQ(directionalSafeAreaInsets(47, 10, 34, 0, "ar"), (platform::EdgeInsets{47, 0, 34, 10}));
    EXPECT_EQ(directionalSafeAreaInsets(47, 10, 34, 0, "en"), (platform::EdgeInsets{47, 10, 34, 0}));

    // The Arabic locale stays injected for the rest of the test, so the HStack below lays out
    // under it.
    testing::InjectedDeviceSettings arabic("ar_AE");
    testing::FakeWindow w(layoutDirectionality(
        platform::HStack({platform::Text("first").id("first"), platform::Spacer(), platform::Text("last").id("last")})));
    w.settle();
    // Under Arabic the first child sits to the right of the last, so its minX is the larger.
    EXPECT_GT(w.frame_of("first").minX(), w.frame_of("last").minX());
}

// A title kept clear of the close button wraps, centred, and never reaches under the button, in either direction
// and colour scheme, drawn in the palette's foreground. The close button is padded as its sheet asks.
TEST(TransactionSheetHeader, aLongTitleKeptClearOfTheCloseButtonWrapsInTheForeground) {
    // The title is long enough to force wrapping at a window width of 390.
    const std::string title = "A title long enough to need two lines or more beside the close button";
    struct Case {
        const char* name;
        SheetHeaderLook look;
        ColorScheme scheme;
        platform::LayoutDirection direction;
    };
    // The last case keeps the default look except for a bare close button. It checks only the
    // close width before moving on.
    const Case cases[] = {
        {"clear, light", {.titleClearOfClose = true}, ColorScheme::light, platform::LayoutDirection::leftToRight},
        {"clear, dark", {.titleClearOfClose = true}, ColorScheme::dark, platform::LayoutDirection::leftToRight},
        {"clear, right to left", {.titleClearOfClose = true}, ColorScheme::light, platform::LayoutDirection::rightToLeft},
        {"across, bare close", {.closePadding = 0}, ColorScheme::light, platform::LayoutDirection::leftToRight},
    };
    const auto config = Config::makeDefault();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakeWindow w(TransactionSheetHeader(config, title, [] {}, c.look), {390, 400});
        w.window.setColorScheme(c.scheme);
        w.window.setLayoutDirection(c.direction);
        w.settle();
        const Rect text = w.inspector.findText(title).frame();
        const Rect close = w.inspector.findAccessibilityLabel("close").frame();
        // A line is h0's size times 1.2; a height above 1.5 lines means the title wrapped to at
        // least two lines.
        const double lineHeight = config->h0().size * 1.2;
        // The close button is 15 wide plus its padding on each side, so the bare case expects
        // exactly 15.
        EXPECT_EQ(close.width(), 15 + 2 * c.look.closePadding);
        if (!c.look.titleClearOfClose) continue;
        EXPECT_GT(text.height(), 1.5 * lineHeight);
        EXPECT_GE(text.minX(), SheetHeaderLook::clearOfCloseInset);
        EXPECT_LE(text.maxX(), 390 - SheetHeaderLook::clearOfCloseInset);
        // The title must lie wholly on one side of the close button, whichever side that is in the
        // current direction.
        EXPECT_TRUE(text.maxX() <= close.minX() || text.minX() >= close.maxX());
        EXPECT_EQ(w.inspector.findText(title).color(), colorFromHex(config->palette(c.scheme)->foreground));
    }
}

TEST(EmptyState, theSwitchGatesInstructionAndButton) {
    struct Case {
        bool switchOn, showInstruction, callback;
        bool instruction, button;
    };
    // The instruction shows only when both the switch and showInstruction are on. The button shows
    // only when the switch is on and a callback is given. So case three keeps the button without
    // the instruction, and case four loses the button despite the switch.
    for (auto c : {Case{true, true, true, true, true}, Case{false, true, true, false, false},
                   Case{true, false, true, false, true}, Case{true, true, false, true, false}}) {
        // Each case gets a fresh configuration, because the switch is written into it.
        auto config = Config::makeDefault();
        config->global->structure->showEmptyStateAction = c.switchOn;
        // An empty std::function stands for having no callback.
        std::function<void()> callback;
        if (c.callback) callback = [] {};
        testing::FakeWindow w(EmptyState(config, std::nullopt, "Nothing yet", "Add a goal", "Create", "create",
                                         callback, c.showInstruction, testing::pageMeta("goals")));
        EXPECT_EQ(w.inspector.countText("Add a goal") > 0, c.instruction);
        EXPECT_EQ(w.inspector.countText("Create") > 0, c.button);
    }
}

TEST(EmptyState, itsButtonReportsUnderTheEmptyStatePage) {
    // The capture is made before the window, so it records the tap's event.
    testing::CapturedAnalytics captured;
    int called = 0;
    testing::FakeWindow w(EmptyState(Config::makeDefault(), std::nullopt, "Nothing yet", "Add a goal", "Create",
                                     "create", [&called] { ++called; }, true, testing::pageMeta("goals")));
    w.inspector.findText("Create").tap();
    EXPECT_EQ(called, 1);
    // ASSERT stops the test before at() could read from an empty event list.
    ASSERT_EQ(captured.events.size(), 1u);
    // The button's own naming puts its page id before the page part of the control id, as every VeskButton does.
    EXPECT_EQ(captured.events[0].at("event"), "empty_state_empty_state_create_button_tapped");
    EXPECT_EQ(captured.events[0].at("context"), "empty_state");
}

TEST(SummaryText, coloursByOutcomeAndSwitches) {
    auto config = Config::makeDefault();
    const auto& p = *config->palette(ColorScheme::light);
    // A good outcome uses successBackground with a secondary highlight; a bad one uses
    // errorBackground with an error highlight.
    SummaryText good(config, {"You spent ", "AED 5", " less"}, 1, std::nullopt, true);
    EXPECT_EQ(good.bgColor(), colorFromHex(p.successBackground));
    EXPECT_EQ(good.highlightColor(), colorFromHex(p.secondary));
    SummaryText bad(config, {}, 1, std::nullopt, false);
    EXPECT_EQ(bad.bgColor(), colorFromHex(p.errorBackground));
    EXPECT_EQ(bad.highlightColor(), colorFromHex(p.error));
    // The switch is set after `bad` was built, yet its colours change. The colours are therefore
    // read from the shared configuration each time they are asked for.
    config->global->structure->useWarnColorForSummary = true;
    EXPECT_EQ(bad.bgColor(), colorFromHex(p.warnBackground));
    EXPECT_EQ(bad.highlightColor(), colorFromHex(p.warning));
    config->global->structure->highlightSummaryAmount = false;
    // With amount highlighting off, the highlight colour is empty.
    EXPECT_FALSE(bad.highlightColor());
    testing::FakeWindow w(good.id("summary"));
    // The parts are joined with no separator into one text.
    EXPECT_EQ(w.text_of("summary"), "You spent AED 5 less");
}

// The banners are light in both schemes, so their plain text stays dark under a screen that sets its dark text colour.
TEST(SummaryText, plainPartsKeepTheLightTextColourInDark) {
    auto config = Config::makeDefault();
    SummaryText banner(config, {"You spent ", "AED 5", " less"}, 1, std::nullopt, true);
    // The outer view sets the dark palette's foreground, yet the banner's text still expects the
    // light palette's foreground.
    testing::FakeWindow w(platform::AnyView(banner).foregroundColor(
        colorFromHex(config->palette(ColorScheme::dark)->foreground)));
    w.window.setColorScheme(ColorScheme::dark);
    w.settle();
    EXPECT_EQ(w.inspector.findText("You spent AED 5 less").color(),
              colorFromHex(config->palette(ColorScheme::light)->foreground));
}

TEST(VeskSummaryView, rowsInKeyOrderWithLocalizedValues) {
    // The last list holds the keys that become rows, and their order decides the order of the
    // rows.
    VeskSummaryView card(Config::makeDefault(), "Your plan", {{"deadline", "Dec 2025"}, {"extra", "x"}},
                         {"total_savings", "deadline"});
    EXPECT_EQ(card.rowValue("deadline"), "Dec 2025");
    // A key with no value gets an empty row value.
    EXPECT_EQ(card.rowValue("total_savings"), "");
    testing::FakeWindow w(card);
    // A value whose key is not listed ("extra") is not shown at all.
    EXPECT_EQ(w.inspector.countText("x"), 0u);
    EXPECT_LT(w.frame_of("total_savings").minY(), w.frame_of("deadline").minY());
}

TEST(VeskBaseView, landscapeRules) {
    using platform::InterfaceOrientation;
    struct Case {
        DeviceOrientation device;
        std::optional<InterfaceOrientation> window;
        bool landscape;
    };
    // A portrait or landscape device decides on its own, whatever the window says. faceUp falls
    // back to the window, so landscapeRight counts as landscape. faceDown over a portrait window
    // and unknown with no window are both not landscape.
    for (auto c : {Case{DeviceOrientation::portrait, InterfaceOrientation::landscapeLeft, false},
                   Case{DeviceOrientation::landscapeLeft, InterfaceOrientation::portrait, true},
                   Case{DeviceOrientation::faceUp, InterfaceOrientation::landscapeRight, true},
                   Case{DeviceOrientation::unknown, std::nullopt, false},
                   Case{DeviceOrientation::faceDown, InterfaceOrientation::portrait, false}}) {
        EXPECT_EQ(isLandscapeLayout(c.device, c.window), c.landscape);
    }
}

TEST(VeskBaseView, headerOnlyInPortraitAndTheLeftPartMoves) {
    // The middle closure is given true when the page lays out as a column and false when it sits
    // above. Its text shows which way it was built.
    auto page = VeskBaseView([] { return platform::AnyView(platform::Text("Header")); },
                             [](bool column) { return platform::AnyView(platform::Text(column ? "column" : "above")); },
                             [] { return platform::AnyView(platform::Text("List")); });
    testing::FakeWindow portrait(page);
    EXPECT_EQ(portrait.inspector.countText("Header"), 1u);
    EXPECT_EQ(portrait.inspector.countText("above"), 1u);
    // The orientation is taken once: turning the window leaves the page as it is, a new page takes the turn.
    portrait.window.setOrientation(platform::InterfaceOrientation::landscapeLeft);
    portrait.settle();
    EXPECT_EQ(portrait.inspector.countText("Header"), 1u);
    // A new id makes a fresh page, which reads the landscape window.
    portrait.window.setRootView(platform::AnyView(page).id("again"));
    portrait.settle();
    EXPECT_EQ(portrait.inspector.countText("Header"), 0u);
    EXPECT_EQ(portrait.inspector.countText("column"), 1u);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Shows the measured height and the detected orientation as texts, so the test can read both state
// cells by id.
struct Measured : platform::View<Measured> {
    platform::State<double> height{0};
    platform::State<DeviceOrientation> orientation{DeviceOrientation::unknown};
    platform::AnyView body() const {
        return platform::VStack({
            measureHeight(platform::Text("a\nb\nc"), height.binding()),
            OrientationDetector{orientation.binding()}.body(platform::Text(std::to_string(int(*orientation))).id("o")),
            platform::Text(std::to_string(int(*height))).id("h"),
        });
    }
};

TEST(Adapters, measuredHeightsArriveOneTurnLaterAndOrientationFollowsNotifications) {
    testing::FakeWindow w{Measured()};
    // Before layout the height is still its initial 0.
    EXPECT_EQ(w.text_of("h"), "0");
    // The first pass measures and writes the state; the second renders the written height. So "36"
    // appears only after two settles.
    w.settle();
    w.settle();
    EXPECT_EQ(w.text_of("h"), "36");
    // The orientation travels as the notification's object on the default centre, which the
    // detector follows.
    platform::NotificationCenter::defaultCenter().post(
        platform::Notification{deviceOrientationDidChangeNotification, DeviceOrientation::faceUp, {}});
    w.settle();
    EXPECT_EQ(w.text_of("o"), std::to_string(int(DeviceOrientation::faceUp)));
    // The window turning is reported too: its right is the device's left.
    w.window.setOrientation(platform::InterfaceOrientation::landscapeRight);
    w.settle();
    EXPECT_EQ(w.text_of("o"), std::to_string(int(DeviceOrientation::landscapeLeft)));
}

}  // namespace
}  // namespace vesk
