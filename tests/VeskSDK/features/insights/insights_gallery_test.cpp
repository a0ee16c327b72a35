// Renders the spending-insight screens with real fonts over the local back end and compares each picture with its
// reference: both trends screens loaded, loading, empty and with their filter sheet, the brand list paging and after
// a failed first page, and both charts; light, dark and right to left (both trends screens also on an Arabic device). (The transaction list's trend sheet is pictured with the list's filters.)
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "InsightFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/BrandListViewImpl.hpp"
#include "VeskSDK/features/insights/BrandTrendChart.hpp"
#include "VeskSDK/features/insights/BrandTrendsViewImpl.hpp"
#include "VeskSDK/features/insights/CategoryTrendChart.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewImpl.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Inspector.hpp"
#include "support/InjectedDeviceSettings.hpp"
#include "support/PictureHost.hpp"
#include "support/SettledWindow.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::brandJson;
using testing::envelope;
using testsupport::TestAnswer;

// Builds one page of brand rows, from index `first` for `count` rows, ids "b<i>" and names taken
// from the table by i % 24. Amounts fall by 11.5 per index, so i = 0 spends 300 and i = 23 spends
// 35.5. Counts are 1 + (i * 7) % 13, so i = 2 gives 1 + 14 % 13 = 2. The envelope carries "more"
// as its next marker only when `more` is set.
std::string monthOfBrands(const char* prefix, int first, int count, bool more) {
    // Indices past 23 wrap to the start of this table, so a row with i = 24 would reuse
    // "Carrefour".
    static const char* names[] = {"Carrefour", "Careem",  "Spinneys", "Starbucks", "Noon",   "Talabat",
                                  "Emirates",  "ENOC",    "Amazon",   "IKEA",      "Zara",   "Waitrose",
                                  "Netflix",   "du",      "Etisalat", "Deliveroo", "Uber",   "Lulu",
                                  "Ace",       "Sharaf",  "Virgin",   "Nando's",   "Costa",  "Boots"};
    Json rows = Json::array();
    for (int i = first; i < first + count; ++i) {
        // `*prefix` tests for an empty C string, so `prefix` must not be null. A non-empty prefix
        // is appended after a space; the callers here pass "".
        const std::string name = std::string(names[i % 24]) + (*prefix ? std::string(" ") + prefix : "");
        // The 24 brands spend 4,026 of the month's 4,216.74 (the categories' sum): the rest went to no named brand.
        Json brand = brandJson("b" + std::to_string(i), name, -(300 - i * 11.5), 1 + (i * 7) % 13);
        // The logo path uses the bare table name, so a prefixed row still points at its base
        // brand's logo.
        brand["brand_logo"] = "brand_logos/" + std::string(names[i % 24]) + ".png";
        rows.push_back(brand);
    }
    return envelope(rows, more ? std::optional<std::string>("more") : std::nullopt);
}

std::string monthOfCategories() { return testing::spendAnswer(testing::marchCategorySpend()); }

// Which request the answer gate holds back, so that a picture can be taken while that request is
// still pending.
enum class Hold { nothing, cashflow, secondBrandPage };

// One reference picture. The table builds these positionally in field order: name, make, shows,
// scheme, direction, hold, empty, then, brandsFail, categoriesFail, arabic. Changing that order
// silently changes every entry.
struct Picture {
    std::string name;
    std::function<platform::AnyView()> make;
    std::string shows;  // a text that is on screen once it is ready; empty: do not wait
    platform::ColorScheme scheme = platform::ColorScheme::light;
    platform::LayoutDirection direction = platform::LayoutDirection::leftToRight;
    Hold hold = Hold::nothing;
    // Answers no spending for the month, plus empty category and brand lists.
    bool empty = false;
    // Runs on the ready window before settling, for example to open a sheet or to scroll.
    std::function<void(platform::Window&)> then = nullptr;
    bool brandsFail = false;  // every brand page answered 500 with an error envelope
    bool categoriesFail = false;  // the category spend answered 500 with an error envelope
    // Drawn on an Arabic device: right to left in the customer's own language, where a chart turns its columns back.
    bool arabic = false;
};

class InsightsGallery : public testing::InsightBackend {
protected:
    // The rows' logos and icons, as a host's picture hosts serve them.
    testsupport::PictureHost pictures;

    // Registers this picture's answers on the shared server. Answers that the picture holds are
    // wrapped by `gate`, so they arrive only once the gate opens.
    void script(const Picture& picture, testing::AnswerGate& gate) {
        server.on("GET", "/v1/txncategory",
                  TestAnswer{.body = envelope(Json::array({{{"categ_id", "c1"}, {"name", "Groceries"}},
                                                           {{"categ_id", "c2"}, {"name", "Dining"}},
                                                           {{"categ_id", "c4"}, {"name", "Transport"}},
                                                           {{"categ_id", "c5"}, {"name", "Shopping"}},
                                                           {{"categ_id", "19"}, {"name", "Miscellaneous"}}}))});
        // The month's spending is what its categories add up to.
        const TestAnswer cashflow{
            .body = testing::cashflowAnswer(picture.empty ? 0 : testing::marchSpending, testing::marchIncome)};
        // With the cash flow held, the screen cannot leave its loading look, and that look is what
        // the loading pictures capture.
        if (picture.hold == Hold::cashflow)
            server.on("GET", "/v1/cashflow", gate.holding(cashflow));
        else
            server.on("GET", "/v1/cashflow", cashflow);
        server.on("GET", "/v1/category/spend",
                  picture.categoriesFail
                      ? TestAnswer{.status = 500, .body = R"({"message":"broken"})"}
                      : TestAnswer{.body = picture.empty ? testing::spendAnswer(Json::array()) : monthOfCategories()});
        // The exact first-page target answers with a next-page marker. The bare path answers the
        // same twelve rows as a single last page.
        const std::string first = "/v1/brand/spend?" + marchQuery + "&page=1";
        server.on("GET", "/v1/brand/spend",
                  TestAnswer{.body = picture.empty ? envelope(Json::array()) : monthOfBrands("", 0, 12, false)});
        server.on("GET", first,
                  TestAnswer{.body = picture.empty ? envelope(Json::array()) : monthOfBrands("", 0, 12, true)});
        const TestAnswer second{.body = monthOfBrands("", 12, 12, false)};
        // Failing brands answer 500 on the bare path and on both page targets. The early return
        // skips the normal second-page answer, so a second-page hold has no effect here.
        if (picture.brandsFail) {
            const TestAnswer refused{.status = 500, .body = R"({"message":"broken"})"};
            for (const std::string& page : {std::string(), "?" + marchQuery + "&page=1", "?" + marchQuery + "&page=2"})
                server.on("GET", "/v1/brand/spend" + page, refused);
            return;
        }
        if (picture.hold == Hold::secondBrandPage)
            server.on("GET", "/v1/brand/spend?" + marchQuery + "&page=2", gate.holding(second));
        else
            server.on("GET", "/v1/brand/spend?" + marchQuery + "&page=2", second);
    }

    // Draws one picture on a 390 by 844 window at scale 2 over the palette background. It waits
    // until the screen is ready, runs `then`, waits for any held request to arrive, settles the
    // window and compares it with its reference. Only after that does it open the gate.
    void shoot(const Picture& picture) {
        SCOPED_TRACE(picture.name);
        // Arabic settings are injected only for the Arabic pictures, and they last until this
        // function returns.
        std::optional<testing::InjectedDeviceSettings> device;
        if (picture.arabic) device.emplace(platform::DeviceSettings("ar_AE", "gregorian", "Asia/Dubai", {"ar"}));
        testing::AnswerGate gate;
        script(picture, gate);
        // The background comes from the same scheme the window is set to, so dark pictures get a
        // dark backdrop.
        const auto& palette = paletteFor(*config, picture.scheme);
        platform::Window window(picture.make()
                                    .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                                   .maxHeight = platform::infinity})
                                    .background(platform::ColorView(paletteColor(palette.background)).ignoresSafeArea()),
                                {390, 844}, 2);
        window.setColorScheme(picture.scheme);
        window.setLayoutDirection(picture.direction);
        // 47 points at the top and 34 at the bottom; the background ignores the safe area, so it
        // also fills these insets.
        window.setSafeAreaInsets({47, 0, 34, 0});
        platform::Inspector inspector(window);
        // The server is shared across pictures, so readiness needs at least one request made after
        // this point, not just requests left over from earlier pictures.
        const std::size_t before = server.requestCount();
        // The requests this picture holds back, once they have arrived.
        const auto heldSoFar = [&] {
            if (picture.hold == Hold::cashflow) return server.requestsTo("/v1/cashflow").size();
            std::size_t pages = 0;
            if (picture.hold == Hold::secondBrandPage)
                for (const auto& request : server.requestsTo("/v1/brand/spend")) pages += request.target.ends_with("&page=2");
            return pages;
        };
        // Counts only held requests that arrived after this point. If an earlier paging picture
        // already sent two page-2 requests, `earlier` is 2, and `held()` becomes 1 only when a new
        // one arrives.
        const auto held = [&, earlier = heldSoFar()] { return heldSoFar() - earlier; };
        waitFor([&] {
            window.layout();
            if (server.requestCount() <= before) return false;
            // With a text to wait for, readiness is that text on screen, for example "Groceries"
            // or the failure toast.
            if (!picture.shows.empty()) return inspector.countText(picture.shows) > 0;
            // A chart is ready once it leaves its placeholder; a loading picture is ready at once.
            return (picture.hold == Hold::cashflow && held() > 0) ||
                   (inspector.countType(platform::demangledTypeName(typeid(VeskBarChart))) > 0 &&
                    inspector.find<VeskBarChart>().isEnabled());
        });
        // Lets pending scheduled work finish, then lays out again so the picture reflects it.
        time.runUntilIdle();
        window.layout();
        if (picture.then) {
            picture.then(window);
            time.runUntilIdle();
            window.layout();
        }
        // A held request may arrive only after `then`; the paging picture sends page 2 only once
        // `scrollToEnd` has reached the end of the list.
        if (picture.hold != Hold::nothing) waitFor([&] {
            window.layout();
            return held() > 0;
        });
        testsupport::settleWindow(window);
        testsupport::expectMatchesReference(window, picture.name);
        // Opening the gate after the comparison keeps the pending state in the picture and still
        // releases the held answer.
        gate.open();
    }

    // The default configuration, shared by every view built here and by the palette lookup.
    std::shared_ptr<Config> config = Config::makeDefault();
};

// Taps the icon button the inspector finds, which on these screens opens the filter sheet.
void openFilters(platform::Window& window) {
    platform::Inspector inspector(window);
    inspector.find<IconButton>().tap();
}

// Eight drags of 300 points each, from the horizontal middle of the 390-point window. Each one is
// followed by a layout and by draining the main queue, so a page load triggered by one scroll
// starts before the next scroll.
void scrollToEnd(platform::Window& window) {
    for (int i = 0; i < 8; ++i) {
        window.scroll({195, 600}, {0, 300});
        window.layout();
        platform::MainQueue::shared().runUntilIdle();
    }
}

TEST_F(InsightsGallery, everyScreenMatchesItsReference) {
    // Each picture calls its factory again, so every picture gets a fresh view with no state left
    // from the previous one.
    const auto categories = [this] {
        return platform::AnyView(CategoryTrendViewImpl(config, credentials(), false, nullptr, march));
    };
    const auto brands = [this] {
        return platform::AnyView(BrandTrendsViewImpl(config, credentials(), false, nullptr, march, std::nullopt));
    };
    const auto brandList = [this] { return platform::AnyView(BrandListViewImpl(config, credentials(), march)); };
    const auto categoryChart = [this] {
        return platform::AnyView(CategoryTrendChart(config, credentials(), "2024-3-1", "2024-3-31"));
    };
    const auto brandChart = [this] {
        return platform::AnyView(BrandTrendChart(config, credentials(), "2024-3-1", "2024-3-31"));
    };
    const auto dark = platform::ColorScheme::dark;
    const auto light = platform::ColorScheme::light;
    const auto rtl = platform::LayoutDirection::rightToLeft;
    // The failure pictures wait for this toast text.
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    // Entries that set `empty`, a hold or a failure must spell out every earlier field
    // positionally. For example, a true in the ninth place sets `brandsFail` and a true in the
    // tenth sets `categoriesFail`.
    const std::vector<Picture> pictures = {
        {"category_trend_loaded", categories, "Groceries"},
        {"category_trend_dark", categories, "Groceries", dark},
        {"category_trend_rtl", categories, "Groceries", light, rtl},
        {"category_trend_rtl_arabic", categories, "Groceries", light, rtl, Hold::nothing, false, nullptr, false, false,
         true},
        {"category_trend_loading", categories, "", light, platform::LayoutDirection::leftToRight, Hold::cashflow},
        {"category_trend_loading_dark", categories, "", dark, platform::LayoutDirection::leftToRight, Hold::cashflow},
        {"category_trend_loading_rtl", categories, "", light, rtl, Hold::cashflow},
        {"category_trend_empty", categories, tr("vesk_sdk_str_no_transactions"), light,
         platform::LayoutDirection::leftToRight, Hold::nothing, true},
        {"category_trend_filter_sheet", categories, "Groceries", light, platform::LayoutDirection::leftToRight,
         Hold::nothing, false, openFilters},
        {"brand_trends_loaded", brands, "Carrefour"},
        {"brand_trends_dark", brands, "Carrefour", dark},
        {"brand_trends_rtl", brands, "Carrefour", light, rtl},
        {"brand_trends_rtl_arabic", brands, "Carrefour", light, rtl, Hold::nothing, false, nullptr, false, false, true},
        {"brand_trends_loading", brands, "", light, platform::LayoutDirection::leftToRight, Hold::cashflow},
        {"brand_trends_loading_dark", brands, "", dark, platform::LayoutDirection::leftToRight, Hold::cashflow},
        {"brand_trends_loading_rtl", brands, "", light, rtl, Hold::cashflow},
        {"brand_trends_empty", brands, tr("vesk_sdk_str_no_transactions"), light,
         platform::LayoutDirection::leftToRight, Hold::nothing, true},
        {"brand_trends_filter_sheet", brands, "Carrefour", dark, platform::LayoutDirection::leftToRight,
         Hold::nothing, false, openFilters},
        {"brand_list_loaded", brandList, "Carrefour"},
        {"brand_list_dark", brandList, "Carrefour", dark},
        {"brand_list_rtl", brandList, "Carrefour", light, rtl},
        {"brand_list_paging", brandList, "Carrefour", light, platform::LayoutDirection::leftToRight,
         Hold::secondBrandPage, false, scrollToEnd},
        {"brand_list_empty", brandList, tr("vesk_sdk_str_no_brands"), light, platform::LayoutDirection::leftToRight,
         Hold::nothing, true},
        // A failed first page is no answer: the list stays in its loading look, under the warning toast.
        {"brand_list_failed_load", brandList, failed, light, platform::LayoutDirection::leftToRight, Hold::nothing,
         false, nullptr, true},
        {"brand_list_failed_load_dark", brandList, failed, dark, platform::LayoutDirection::leftToRight,
         Hold::nothing, false, nullptr, true},
        {"brand_list_failed_load_rtl", brandList, failed, light, rtl, Hold::nothing, false, nullptr, true},
        // A failed read of the figures is no period without spending: the loading look stays under the toast.
        {"category_trend_failed_load", categories, failed, light, platform::LayoutDirection::leftToRight,
         Hold::nothing, false, nullptr, false, true},
        {"category_trend_failed_load_dark", categories, failed, dark, platform::LayoutDirection::leftToRight,
         Hold::nothing, false, nullptr, false, true},
        {"category_trend_failed_load_rtl", categories, failed, light, rtl, Hold::nothing, false, nullptr, false, true},
        {"brand_trends_failed_load", brands, failed, light, platform::LayoutDirection::leftToRight, Hold::nothing,
         false, nullptr, true},
        {"brand_trends_failed_load_dark", brands, failed, dark, platform::LayoutDirection::leftToRight,
         Hold::nothing, false, nullptr, true},
        {"brand_trends_failed_load_rtl", brands, failed, light, rtl, Hold::nothing, false, nullptr, true},
        {"category_trend_chart", categoryChart, ""},
        {"category_trend_chart_dark", categoryChart, "", dark},
        {"category_trend_chart_rtl", categoryChart, "", light, rtl},
        {"brand_trend_chart", brandChart, ""},
        {"brand_trend_chart_dark", brandChart, "", dark},
        {"brand_trend_chart_rtl", brandChart, "", light, rtl},
    };
    // Only the entries that `drawsPicture` selects from this list are drawn, in list order,
    // against the same server and time.
    for (const Picture& picture : pictures)
        if (testsupport::drawsPicture(picture.name, pictures)) shoot(picture);
}

}  // namespace
}  // namespace vesk
