// Renders the transaction list's filter sheet and trend sheet with real fonts, light and dark, left to right and
// right to left, to PNG files for people to look at ($VESK_SCREENSHOTS_DIR or the build directory's screenshots/).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/TransactionFilterSheet.hpp"
#include "VeskSDK/features/transactions/TransactionTrendContent.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Inspector.hpp"
#include "support/PictureHost.hpp"
#include "support/ReferenceImage.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

struct Variant {
    platform::ColorScheme scheme;
    platform::LayoutDirection direction;
    std::string suffix() const {
        return std::string(scheme == platform::ColorScheme::dark ? "_dark" : "_light") +
               (direction == platform::LayoutDirection::rightToLeft ? "_rtl" : "");
    }
};
const Variant variants[] = {
    {platform::ColorScheme::light, platform::LayoutDirection::leftToRight},
    {platform::ColorScheme::dark, platform::LayoutDirection::leftToRight},
    {platform::ColorScheme::light, platform::LayoutDirection::rightToLeft},
};

// A sheet's content on the sheet background, as tall as the screen.
AnyView onSheet(AnyView content, const Config& config, platform::ColorScheme scheme) {
    return content.frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
        .background(AnyView(platform::ColorView(paletteColor(paletteFor(config, scheme).background))).ignoresSafeArea());
}

class TransactionFiltersGallery : public testing::TransactionBackend {
protected:
    // The rows' logos and icons, as a host's picture hosts serve them.
    testsupport::PictureHost pictures;

    TransactionFiltersGallery() {
        Json categories = Json::array();
        for (const auto& [id, name] : {std::pair{"3", "Groceries"}, std::pair{"1", "Restaurants"},
                                       std::pair{"7", "Transport"}, std::pair{"19", "Other"},
                                       std::pair{"12", "Shopping"}}) {
            Json category = {{"categ_id", id}, {"name", name}};
            testing::nameCategoryIcons(category);
            categories.push_back(category);
        }
        server.on("GET", "/v1/txncategory", TestAnswer{.body = envelope(categories)});
        server.on("GET", "/v1/txntag",
                  TestAnswer{.body = envelope(Json::array({"weekend", "work trip", "gifts", "subscriptions", "rent",
                                                           "family", "holiday 2024"}))});
        server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1})});
        Json brands = Json::array();
        // Top brands first, as the back end lists them.
        const std::pair<const char*, double> spend[] = {{"Carrefour", -820}, {"Noon", -560},      {"Careem", -310},
                                                        {"Talabat", -230},   {"Starbucks", -145}, {"IKEA", -90}};
        for (const auto& [name, amount] : spend)
            brands.push_back({{"brand_id", name}, {"brand_name", name}, {"txn_count", 3}, {"amount", amount}});
        server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(brands)});
        // The period's spending: the brands' sum, so the sheet's total agrees with its bars.
        server.on("GET", "/v1/cashflow",
                  TestAnswer{.body = envelope(Json{{"total_spend", -2155}, {"total_income", 0}})});
    }
    ~TransactionFiltersGallery() override { settle(); }

    void save(platform::Window& window, const std::string& name) {
        const auto file = testing::screenshotsDir() / (name + ".png");
        testsupport::expectMatchesReference(window, file.stem().string());
    }
    static std::unique_ptr<platform::Window> makeWindow(AnyView root, const Variant& v) {
        auto window = std::make_unique<platform::Window>(root, platform::Size{390, 844}, 2);
        // A sheet on a phone: the home indicator's zone at its foot.
        window->setSafeAreaInsets({0, 0, 34, 0});
        window->setColorScheme(v.scheme);
        window->setLayoutDirection(v.direction);
        window->layout();
        return window;
    }
};

TEST_F(TransactionFiltersGallery, rendersTheFilterSheet) {
    auto config = Config::makeDefault();
    auto model = TransactionListViewModel::make(credentials(), Period{date("2024-3-1"), date("2024-3-31")});
    waitFor([&] { return model->shownTags().size() == 7 && model->shownCategories().size() == 5; });
    platform::State<std::string> query{""};
    platform::State<bool> showing{true};
    platform::State<std::set<std::string>> categories{{"1", "7"}};
    platform::State<std::set<std::string>> tags{{"weekend", "gifts"}};
    for (const Variant& v : variants) {
        for (const char* group : {"vesk_sdk_str_filter_by_category", "vesk_sdk_str_filter_by_tag"}) {
            if (!testsupport::drawsLook(group, std::size_t(&v - variants), std::size(variants))) continue;
            auto window = makeWindow(onSheet(TransactionFilterSheet(config, credentials(), model, query.binding(),
                                                                    showing.binding(), categories.binding(),
                                                                    tags.binding()),
                                             *config, v.scheme),
                                     v);
            platform::Inspector(*window).findText(tr(group)).tap();
            // The rows ask for their icons when laid out: drawn once they are in.
            for (int pass = 0; pass < 2; ++pass) {
                window->layout();
                settle();
            }
            window->layout();
            const bool byTag = std::string(group).ends_with("tag");
            save(*window, std::string("transaction_filter_sheet") + (byTag ? "_tags" : "_categories") + v.suffix());
        }
    }
}

TEST_F(TransactionFiltersGallery, rendersTheTrendSheet) {
    auto config = Config::makeDefault();
    for (const Variant& v : variants) {
        if (!testsupport::drawsLook("trend", std::size_t(&v - variants), std::size(variants))) continue;
        auto window = makeWindow(onSheet(TransactionTrendContent(config, credentials(),
                                                                 Period{date("2024-3-1"), date("2024-3-31")}, {},
                                                                 platform::Binding<bool>::constant(true)),
                                         *config, v.scheme),
                                 v);
        // The chart is a disabled placeholder until the answer is shown.
        platform::Inspector inspector(*window);
        waitFor([&] {
            window->layout();
            return inspector.find<VeskBarChart>().isEnabled() && inspector.countText("Carrefour") > 0;
        });
        // Logos that stand in for missing ones come a turn after their rows are laid out.
        for (int pass = 0; pass < 2; ++pass) {
            settle();
            window->layout();
        }
        save(*window, "transaction_trend_sheet" + v.suffix());
    }
}

}  // namespace
}  // namespace vesk
