// Renders the transaction detail with real fonts over the local back end, to PNG files for people to look at: the
// standard and the centered layout, light and dark, left to right and right to left, the report sheets, a failed save
// and a failed read. Files go to $VESK_SCREENSHOTS_DIR (or the build directory's screenshots/); each is compared with
// its reference picture.
#include <gtest/gtest.h>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "TransactionDetailFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"
#include "support/PictureHost.hpp"
#include "support/ReferenceImage.hpp"
#include "support/SettledWindow.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

// A reported grocery run with a note, tags and the customer's suggestions.
const Json groceries = testing::transactionJson(
    7, {{"brand_name", "Carrefour"},
        {"raw_description", "CARREFOUR CITY CENTRE DEIRA 0412"},
        {"amount", -184.5},
        {"transaction_date", "2024-03-14T18:42:10.000000Z"},
        {"category_id", "c1"},
        {"category", {{"categ_id", "c1"}, {"name", "Groceries"}}},
        {"user_note", "Weekly shop for the family dinner"},
        {"tags", {"family", "weekend"}},
        {"is_brand_valid", false},
        {"user_edited_brand_name", "Carrefour Market"},
        {"user_edited_category_id", "c2"},
        {"suggested_category", {{"categ_id", "c2"}, {"name", "Household"}}},
        {"review", {{"status", "reported"}}}});

struct Picture {
    const char* name;
    bool centered = false;
    platform::ColorScheme scheme = platform::ColorScheme::light;
    platform::LayoutDirection direction = platform::LayoutDirection::leftToRight;
    // The sheet open over the screen: none, "report_transaction" or "report_category".
    std::string sheet = "";
    // Scrolled to its end, where the note and the tags are.
    bool scrolledToEnd = false;
    // The toast of a save that failed, as a customer without a host notifier sees it.
    bool saveFailed = false;
    // The read failed: the loading look under the warning toast.
    bool readFailed = false;
};

class TransactionDetailGallery : public testing::TransactionBackend {
protected:
    // The rows' logos and icons, as a host's picture hosts serve them.
    testsupport::PictureHost pictures;

    TransactionDetailGallery() {
        server.on("GET", "/v1/transaction/7/", TestAnswer{.body = envelope(groceries)});
        server.on("GET", "/v1/txncategory",
                  TestAnswer{.body = envelope(Json::array({{{"categ_id", "c1"}, {"name", "Groceries"}},
                                                           {{"categ_id", "c2"}, {"name", "Household"}},
                                                           {{"categ_id", "3"}, {"name", "Dining"}},
                                                           {{"categ_id", "4"}, {"name", "Transport"}},
                                                           {{"categ_id", "19"}, {"name", "Other"}}}))});
    }
};

TEST_F(TransactionDetailGallery, rendersBothLayoutsInLightDarkAndRightToLeft) {
    const auto dir = testing::screenshotsDir();
    const Picture pictures[] = {
        {"transaction_detail_standard"},
        {"transaction_detail_standard_dark", false, platform::ColorScheme::dark},
        {"transaction_detail_standard_rtl", false, platform::ColorScheme::light, platform::LayoutDirection::rightToLeft},
        {"transaction_detail_centered", true},
        {"transaction_detail_centered_dark", true, platform::ColorScheme::dark},
        {"transaction_detail_centered_rtl", true, platform::ColorScheme::light, platform::LayoutDirection::rightToLeft},
        {"transaction_detail_report_sheet", false, platform::ColorScheme::light, platform::LayoutDirection::leftToRight,
         "report_transaction"},
        {"transaction_detail_report_sheet_dark", false, platform::ColorScheme::dark,
         platform::LayoutDirection::leftToRight, "report_transaction"},
        {"transaction_detail_report_sheet_rtl", false, platform::ColorScheme::light,
         platform::LayoutDirection::rightToLeft, "report_transaction"},
        {"transaction_detail_category_sheet", false, platform::ColorScheme::dark, platform::LayoutDirection::leftToRight,
         "report_category"},
        {"transaction_detail_tags", false, platform::ColorScheme::light, platform::LayoutDirection::leftToRight, "", true},
        {"transaction_detail_tags_dark", false, platform::ColorScheme::dark, platform::LayoutDirection::leftToRight, "",
         true},
        {"transaction_detail_tags_rtl", false, platform::ColorScheme::light, platform::LayoutDirection::rightToLeft, "",
         true},
        {"transaction_detail_save_failed", false, platform::ColorScheme::light, platform::LayoutDirection::leftToRight, "",
         false, true},
        {"transaction_detail_save_failed_dark", false, platform::ColorScheme::dark,
         platform::LayoutDirection::leftToRight, "", false, true},
        {"transaction_detail_save_failed_rtl", false, platform::ColorScheme::light,
         platform::LayoutDirection::rightToLeft, "", false, true},
        {"transaction_detail_failed_load", false, platform::ColorScheme::light, platform::LayoutDirection::leftToRight,
         "", false, false, true},
        {"transaction_detail_failed_load_dark", false, platform::ColorScheme::dark,
         platform::LayoutDirection::leftToRight, "", false, false, true},
        {"transaction_detail_failed_load_rtl", false, platform::ColorScheme::light,
         platform::LayoutDirection::rightToLeft, "", false, false, true},
    };
    for (const Picture& picture : pictures) {
        if (!testsupport::drawsPicture(picture.name, pictures)) continue;
        SCOPED_TRACE(picture.name);
        auto config = Config::makeDefault();
        config->componentSpecific->transactionDetail->structure->useCenteredLayout = picture.centered;
        config->componentSpecific->transactionDetail->structure->showTime = picture.centered;
        server.on("GET", "/v1/transaction/7/",
                  picture.readFailed ? TestAnswer{.status = 500, .body = R"({"message":"down"})"}
                                     : TestAnswer{.body = envelope(groceries)});
        auto live = std::make_shared<std::optional<TransactionDetailViewImpl>>();
        platform::Window window(
            testing::BoundDetailScreen(TransactionDetailViewImpl("7", true, true, nullptr, nullptr, config, credentials()), live),
            {390, 844}, 2);
        window.setColorScheme(picture.scheme);
        window.setLayoutDirection(picture.direction);
        window.setSafeAreaInsets({47, 0, 34, 0});
        waitFor([&] {
            window.layout();
            if (!live->has_value()) return false;
            const TransactionDetailViewModel& model = *(*live)->viewModel;
            return (model.shownTransaction().has_value() || *model.failedLoads > 0) && !model.transaction->loading() && !model.loading;
        });
        if (!picture.sheet.empty()) {
            (*live)->stagedField.set("brand");
            (*live)->reportSheetIsVisible.set(true);
            (*live)->categorySheetIsVisible.set(picture.sheet == "report_category");
        }
        if (picture.scrolledToEnd) window.scroll({195, 400}, {0, 2000});
        if (picture.saveFailed) (*live)->reportFailed.set(true);
        // Sheets size themselves from a measurement taken after a layout.
        for (int pass = 0; pass < 3; ++pass) {
            time.runUntilIdle();
            window.layout();
        }
        // The sheet's spring and the toast's entrance end (a toast stays 2 s): each is pictured where it rests.
        if (!picture.sheet.empty() || picture.saveFailed || picture.readFailed) testsupport::settleWindow(window);
        const auto file = dir / (std::string(picture.name) + ".png");
        testsupport::expectMatchesReference(window, file.stem().string());
    }
    settle();
}

}  // namespace
}  // namespace vesk
