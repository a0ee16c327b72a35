// Renders the foundation's pieces with real fonts, in light and dark, to PNG files for people to look at. Files
// go to $VESK_SCREENSHOTS_DIR (or the build directory's screenshots/); each is compared with its reference picture.
#include <gtest/gtest.h>

#include "FoundationFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/FlowLayout.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/OverlayPopup.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/SummaryText.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskGridView.hpp"
#include "VeskSDK/ui/foundation/VeskIntro.hpp"
#include "VeskSDK/ui/foundation/VeskSummaryView.hpp"
#include "support/ReferenceImage.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;
using platform::HorizontalAlignment;
using platform::Text;

// Builds one card row: an image from a bundled asset, a title over a detail line, a spacer, and a
// signed amount on the trailing side. Its colours come from the palette of the given scheme, and
// active is passed through to VeskCard. The image has an empty address, so its asset shows at once
// without any download.
AnyView tile(const std::shared_ptr<Config>& config, platform::ColorScheme scheme, const std::string& title,
             const std::string& detail, double amount, const std::string& asset, bool active = false) {
    // The [=] capture below copies the palette and the config pointer into the card's builder, so
    // the builder keeps its own values after this function returns.
    const auto& palette = paletteFor(*config, scheme);
    return VeskCard(config, [=] {
        return AnyView(platform::HStack({
            ImageView("", 36, 36, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8, std::nullopt, asset,
                      std::nullopt, platform::ContentMode::fit, config, true, false, false),
            platform::VStack(HorizontalAlignment::leading, 2,
                             {Text(title).font(config->body()).foregroundColor(paletteColor(palette.foreground)),
                              Text(detail).font(config->hint()).foregroundColor(paletteColor(palette.hint))}),
            platform::Spacer(),
            AmountView(amount, config->body().withWeight(platform::FontWeight::semibold), config->hint(),
                       paletteColor(palette.foreground), true, false, std::nullopt, config),
        }));
    }, false, active);
}

// The main gallery page: a heading, a large negative amount, a summary sentence, two tiles, a
// redacted tile under the shimmer, tag chips, a month grid and a plan summary. It is padded by 20,
// stretched to fill the window, top-aligned, and laid over the palette's background.
AnyView cardsPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme) {
    const auto& palette = paletteFor(*config, scheme);
    auto meta = testing::pageMeta("gallery");
    std::vector<std::string> tags{"groceries", "weekend", "family", "subscriptions", "travel", "gifts", "rent"};
    // Seven months in four columns make two rows, of four and then three.
    VeskGridView<std::string> months;
    months.items = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul"};
    months.columns = 4;
    months.spacing = 8;
    // Each month cell stretches to its column's width and sits on a capsule of the accent colour
    // at 0.15 opacity; the palette is captured by value.
    months.content = [palette](const std::string& m) {
        return AnyView(Text(m).padding(platform::EdgeInsets{6, 0, 6, 0})
                           .frame(platform::FlexibleFrame{.maxWidth = platform::infinity})
                           .background(platform::Capsule().fill(paletteColor(palette.accent, 0.15))));
    };
    return platform::VStack(HorizontalAlignment::leading, 14, {
        Text("Spending").font(config->h0()).foregroundColor(paletteColor(palette.foreground)),
        AmountView(-12850.75, config->h0(), config->body(), paletteColor(palette.foreground), true, false, std::nullopt, config),
        SummaryText(config, {"You have spent ", "AED 1,250", " more than you earned this month"}, 1, std::nullopt, false),
        tile(config, scheme, "Groceries", "12 transactions", -1250.5, "vesk_sdk_asset_spend"),
        tile(config, scheme, "Salary", "1 transaction", 18500, "vesk_sdk_asset_income", true),
        shimmer(AnyView(tile(config, scheme, "Loading", "placeholder", 0, "vesk_sdk_asset_goal")).mask(RedactedMask()), true),
        FlowLayout(tags, 4, [](const std::string& t) { return t; },
                   [palette](const std::string& t) {
                       return Text(t).font(platform::Font::system(13)).padding(platform::EdgeInsets{4, 10, 4, 10})
                           .background(platform::Capsule().fill(paletteColor(palette.accent, 0.15)));
                   }),
        months,
        VeskSummaryView(config, "Your plan", {{"Total savings", "AED 20,000"}, {"Deadline", "Dec 2026"}, {"Every month", "AED 850"}},
                        {"Total savings", "Deadline", "Every month"}),
    }).padding(20).frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity,
                                                 .alignment = platform::Alignment::top})
        .background(platform::ColorView(paletteColor(palette.background)));
}

// Six toasts, centred and 16 points apart, with a spacer at the end that pushes them to the top.
// The first three are built from a message, the config and a flag, and are held to maximum heights
// of 70, 70 and 120 points. The rest use explicit display modes and alert types.
AnyView toastsPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme) {
    const auto& palette = paletteFor(*config, scheme);
    using T = AlertToast;
    return platform::VStack(HorizontalAlignment::center, 16, {
        AlertToast(std::string("Your savings plan was saved"), config, false).frame(platform::FlexibleFrame{.maxHeight = 70}),
        AlertToast(std::string("The request failed, try again"), config, true).frame(platform::FlexibleFrame{.maxHeight = 70}),
        AlertToast(tr("vesk_sdk_str_outcome_unconfirmed"), config, true).frame(platform::FlexibleFrame{.maxHeight = 120}),
        AlertToast(T::DisplayMode::hud(), T::AlertType::complete(platform::Color::rgba8(75, 181, 67)), std::string("Copied"),
                   std::string("Transaction id")),
        AlertToast(T::DisplayMode::alert(), T::AlertType::complete(platform::Color::rgba8(75, 181, 67)), std::string("Money added"),
                   std::string("AED 500 to Trip to Hawaii")),
        AlertToast(T::DisplayMode::hud(), T::AlertType::loading(), std::string("Loading")),
        platform::Spacer(),
    }).padding(Edges::vertical, 20)
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
        .background(platform::ColorView(paletteColor(palette.background)));
}

// An empty state and a feature intro stacked on the background. Their button actions do nothing,
// because this page is only pictured.
AnyView emptyPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme) {
    const auto& palette = paletteFor(*config, scheme);
    return platform::VStack({
        EmptyState(config, std::nullopt, "No transactions yet", "Transactions of this period will show here.",
                   "Change period", "change_period", [] {}, true, testing::pageMeta("gallery")),
        VeskIntro("feature_intro", config, config->global->assets->getGoalFeature(), "Unlock your savings potential",
                  "Set goals, plan monthly amounts and watch your savings grow.", "Create your goals", [] {},
                  std::string("create_your_goals"), testing::pageMeta("goals")),
    }).frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
        .background(platform::ColorView(paletteColor(palette.background)));
}

// The cards page is the screen behind the sheet. A constant true binding keeps the overlay open
// from the first layout, so the picture shows it without any tap.
AnyView popupsPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme) {
    auto screen = cardsPage(config, scheme);
    auto on = platform::Binding<bool>::constant(true);
    return overlayPopup(screen, config, on, "Add money to goal", [config] {
        return AnyView(platform::VStack({
            Text("How much would you like to add?").font(config->body()),
            AmountView(500, config->h0(), config->body(), std::nullopt, false, false, std::nullopt, config),
        }).padding(Edges::bottom, 30));
    }, std::string("add_fund"), testing::pageMeta("goal_detail"));
}

// The empty page lies behind a centred popup, which is held open from the start by a constant true
// binding.
AnyView centredPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme) {
    return centeredPopup(emptyPage(config, scheme), config, platform::Binding<bool>::constant(true), std::nullopt,
                         std::string("Thanks! Your report was sent."), std::string("feedback_submitted"),
                         testing::pageMeta("transaction_detail"));
}

// Up to five pages, times two schemes, times two layout directions, makes up to twenty pictures;
// drawsLook decides which of them are taken.
TEST(FoundationGallery, rendersLightAndDarkPngs) {
    // Pictures are taken 1 s after the pages come on screen: the shimmer half-way across, the marks drawn.
    testing::ManualTime time;
    auto dir = testing::screenshotsDir();
    auto config = Config::makeDefault();
    struct Page {
        const char* name;
        AnyView (*build)(const std::shared_ptr<Config>&, platform::ColorScheme);
    };
    for (auto page : {Page{"cards", cardsPage}, Page{"toasts", toastsPage}, Page{"empty", emptyPage},
                      Page{"sheet", popupsPage}, Page{"centred", centredPage}}) {
        for (auto scheme : {platform::ColorScheme::light, platform::ColorScheme::dark}) {
            for (auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
                if (!testsupport::drawsLook(page.name, scheme, direction)) continue;
                // A 390 by 844 point window at scale 2, which is 780 by 1688 pixels.
                platform::Window window(page.build(config, scheme), {390, 844}, 2);
                window.setColorScheme(scheme);
                window.setLayoutDirection(direction);
                // Insets of 47 points at the top and 34 at the bottom, with none at the sides.
                window.setSafeAreaInsets({47, 0, 34, 0});
                // Layout comes first, so the views are on screen; then the queued work is run;
                // then the clock is advanced 1 s to the moment the pictures are taken.
                window.layout();
                time.runUntilIdle();
                time.advance(1.0);
                // For example, "cards" in the dark scheme, right to left, gives
                // "foundation_cards_dark_rtl.png"; only its stem is passed as the reference name.
                auto file = dir / (std::string("foundation_") + page.name +
                                   (scheme == platform::ColorScheme::dark ? "_dark" : "_light") +
                                   (direction == platform::LayoutDirection::rightToLeft ? "_rtl.png" : ".png"));
                testsupport::expectMatchesReference(window, file.stem().string());
            }
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A loading tile under the shimmer, and a sheet that the test opens.
struct MotionPage : platform::View<MotionPage> {
    std::shared_ptr<Config> config;
    // Starts closed; the tap on "open" turns it on, and the overlay below follows it through its
    // binding.
    platform::State<bool> sheet{false};
    AnyView body() const {
        const auto& palette = paletteFor(*config, platform::ColorScheme::light);
        AnyView loading = shimmer(AnyView(tile(config, platform::ColorScheme::light, "Loading", "placeholder", 0,
                                               "vesk_sdk_asset_goal"))
                                      .mask(RedactedMask()),
                                  true);
        AnyView page = platform::VStack({loading, platform::Spacer(), Text("open").onTapGesture([s = sheet] {
                                             s.set(true);
                                         }).id("open")})
                           .padding(20)
                           .background(platform::ColorView(paletteColor(palette.background)));
        return overlayPopup(page, config, sheet.binding(), "Add money to goal", [c = config] {
            return AnyView(Text("How much would you like to add?").font(c->body()).padding(Edges::bottom, 30));
        }, std::string("add_fund"), testing::pageMeta("goal_detail"));
    }
};

// Moving pictures at fixed moments of the manual clock: the shimmer's band at the start, the middle and the end of
// its sweep (it starts 0.25 s after the page appears and crosses in 1.5 s), and the sheet mid-way up its spring.
TEST(FoundationGallery, picturesTheMotionAtFixedMoments) {
    testing::ManualTime time;
    // The empty braces fill the View base, and the config comes next; the sheet keeps its default
    // of false.
    platform::Window window(MotionPage{{}, Config::makeDefault()}, {390, 400}, 2);
    platform::Inspector inspector(window);
    window.layout();
    time.runUntilIdle();
    // The sweep starts 0.25 s after the page appears, so this picture is its first frame.
    time.advance(0.25);
    testsupport::expectMatchesReference(window, "foundation_shimmer_start");
    // The clock now stands at 1.0 s, 0.75 s into the 1.5 s sweep, which is half-way.
    time.advance(0.75);
    testsupport::expectMatchesReference(window, "foundation_shimmer_middle");
    // The clock now stands at 1.74 s, 1.49 s into the sweep, which is just before it ends.
    time.advance(0.74);
    testsupport::expectMatchesReference(window, "foundation_shimmer_end");
    inspector.findID("open").tap();
    // Running the queue lets the tap's state change take effect, and the layout after it places
    // the opening sheet before the clock moves 0.04 s into its spring.
    time.runUntilIdle();
    window.layout();
    time.advance(0.04);
    testsupport::expectMatchesReference(window, "foundation_sheet_mid_spring");
}

}  // namespace
}  // namespace vesk
