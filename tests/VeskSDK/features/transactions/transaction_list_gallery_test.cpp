// Renders the transaction list with real fonts over the local back end, to PNG files for people to look at:
// loading, loaded, empty, filtered, right to left and dark. Files go to $VESK_SCREENSHOTS_DIR (or a temporary
// directory); each is compared with its reference picture.
#include <gtest/gtest.h>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Inspector.hpp"
#include "support/PictureHost.hpp"
#include "support/ReferenceImage.hpp"
#include "support/SettledWindow.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

// A week of a customer's spending: brands and plain descriptions, round-ups, a reported row.
std::string week(bool groceriesOnly) {
    struct Row {
        const char* brand;
        const char* description;
        double amount;
        const char* date;
        const char* category;
        std::optional<double> roundUp;
        bool reported;
    };
    const Row rows[] = {
        {"Carrefour", "CARREFOUR CITY CENTRE", -184.5, "2024-03-14T18:42:10.000000Z", "Groceries", 0.5, false},
        {"", "SALARY MARCH", 21500, "2024-03-14", "Income", std::nullopt, false},
        {"Careem", "CAREEM RIDE 88412", -36.75, "2024-03-13T08:15:00.000000Z", "Transport", 0.25, false},
        {"Spinneys", "SPINNEYS JBR", -92.1, "2024-03-12", "Groceries", 0.9, true},
        {"", "DEWA BILL PAYMENT", -640, "2024-03-11", "Utilities", std::nullopt, false},
        {"Starbucks", "STARBUCKS DUBAI MALL", -24, "2024-03-10", "Coffee", 1.0, false},
        {"Noon", "NOON.COM ORDER 5531", -1249.99, "2024-03-09", "Shopping", 0.01, false},
        {"", "ATM WITHDRAWAL", -500, "2024-03-08", "Cash", std::nullopt, false},
    };
    Json data = Json::array();
    std::int64_t id = 0;
    for (const Row& row : rows) {
        ++id;
        if (groceriesOnly && std::string(row.category) != "Groceries") continue;
        Json changes = {{"raw_description", row.description},
                        {"amount", row.amount},
                        {"transaction_date", row.date},
                        {"category", {{"categ_id", row.category}, {"name", row.category}}}};
        if (*row.brand) changes["brand_name"] = row.brand;
        if (row.roundUp) changes["rounded_amount"] = *row.roundUp;
        if (row.reported) changes["review"] = {{"status", "reported"}};
        data.push_back(testing::transactionJson(id, changes));
    }
    return envelope(data);
}

struct Picture {
    const char* name;
    std::string listAnswer;
    // A text the screen shows once the answer is in; none: the picture is taken while the answer is held back.
    const char* shows;
    std::vector<std::string> categoryIds{};
    platform::ColorScheme scheme = platform::ColorScheme::light;
    platform::LayoutDirection direction = platform::LayoutDirection::leftToRight;
    int status = 200;
};

class TransactionListGallery : public testing::TransactionBackend {
protected:
    // The rows' logos and icons, as a host's picture hosts serve them.
    testsupport::PictureHost pictures;

    // The screen as the host's factory builds it (or scoped to `categoryIds`), on the palette's background.
    platform::AnyView host(const Picture& picture) const {
        const auto& palette = paletteFor(*config, picture.scheme);
        return TransactionListViewImpl(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")}, false,
                                       std::nullopt, std::nullopt, false, true, true, std::nullopt,
                                       picture.categoryIds, std::nullopt, std::nullopt, nullptr)
            .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
            .background(platform::ColorView(paletteColor(palette.background)).ignoresSafeArea());
    }

    std::shared_ptr<Config> config = Config::makeDefault();
};

TEST_F(TransactionListGallery, rendersEveryStateToPng) {
    const auto dir = testing::screenshotsDir();
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    const Picture pictures[] = {
        {"transaction_list_loading", week(false), nullptr},
        {"transaction_list_loading_dark", week(false), nullptr, {}, platform::ColorScheme::dark},
        {"transaction_list_loading_rtl", week(false), nullptr, {}, platform::ColorScheme::light,
         platform::LayoutDirection::rightToLeft},
        {"transaction_list_loaded", week(false), "Carrefour"},
        {"transaction_list_empty", envelope(Json::array()), "No transactions"},
        {"transaction_list_filtered", week(true), "Carrefour", {"Groceries"}},
        {"transaction_list_rtl", week(false), "Carrefour", {}, platform::ColorScheme::light,
         platform::LayoutDirection::rightToLeft},
        {"transaction_list_dark", week(false), "Carrefour", {}, platform::ColorScheme::dark},
        // A failed first page is no "No transactions": the loading look stays, under the warning toast.
        {"transaction_list_failed_load", R"({"message":"down"})", failed.c_str(), {},
         platform::ColorScheme::light, platform::LayoutDirection::leftToRight, 500},
        {"transaction_list_failed_load_dark", R"({"message":"down"})", failed.c_str(), {},
         platform::ColorScheme::dark, platform::LayoutDirection::leftToRight, 500},
        {"transaction_list_failed_load_rtl", R"({"message":"down"})", failed.c_str(), {},
         platform::ColorScheme::light, platform::LayoutDirection::rightToLeft, 500},
    };
    for (const Picture& picture : pictures) {
        if (!testsupport::drawsPicture(picture.name, pictures)) continue;
        SCOPED_TRACE(picture.name);
        server.on("GET", "/v1/transaction", TestAnswer{.status = picture.status, .body = picture.listAnswer});
        if (!picture.shows) server.hold("GET", "/v1/transaction");
        const std::size_t before = server.requestsTo("/v1/transaction").size();
        platform::Window window(host(picture), {390, 844}, 2);
        window.setColorScheme(picture.scheme);
        window.setLayoutDirection(picture.direction);
        window.setSafeAreaInsets({47, 0, 34, 0});
        waitFor([&] {
            window.layout();
            return server.requestsTo("/v1/transaction").size() > before;
        });
        if (picture.shows) {
            platform::Inspector inspector(window);
            waitFor([&] {
                window.layout();
                return inspector.countText(picture.shows) > 0;
            });
        }
        // Every picture a row asked for has come or failed (the held list answer aside): a loaded machine changes
        // nothing. The rows' pictures settle a turn after the rows are laid out (placeholder rows are pictured at
        // once). A failure's warning is pictured once its entrance ends, before its timer takes it down.
        testsupport::settleQueues(window);
        for (int pass = 0; pass < (picture.shows ? 2 : 1); ++pass) {
            if (picture.status == 200) {
                time.runUntilIdle();
                window.layout();
            } else {
                testsupport::settleWindow(window);
            }
        }
        const auto file = dir / (std::string(picture.name) + ".png");
        testsupport::expectMatchesReference(window, file.stem().string());
        server.release("GET", "/v1/transaction");
    }
    settle();
}

}  // namespace
}  // namespace vesk
