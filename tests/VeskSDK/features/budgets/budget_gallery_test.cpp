// Renders the budget screens with real fonts over the local back end and compares each picture with its
// reference: the overview loading, loaded, in edit mode with a refused step's toast and with its popup form; the
// standalone list and the form; each light, dark and right to left.
#include <gtest/gtest.h>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "BudgetFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/budgets/BudgetFormImpl.hpp"
#include "VeskSDK/features/budgets/BudgetViewImpl.hpp"
#include "VeskSDK/features/budgets/CategorySpendListViewImpl.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "platform/ui/Inspector.hpp"
#include "support/PictureHost.hpp"
#include "support/SettledWindow.hpp"

namespace vesk {
namespace {

using testing::envelope;
using testing::rowJson;
using testing::TestAnswer;

// Each scene picks the screen that host() builds and the answers and taps applied before the
// picture is taken: list and listFailed use the standalone list, form uses the form, and every
// other scene uses the overview.
enum class Scene { loading, loaded, refusal, popup, list, form, failed, listFailed };

// One way to draw every scene: the suffix is appended to the reference name ("" for light,
// "_dark", "_rtl"), and the scheme and direction are set on the window.
struct Look {
    const char* suffix;
    platform::ColorScheme scheme;
    platform::LayoutDirection direction;
};

class BudgetGallery : public testing::BudgetBackend {
protected:
    // The rows' logos and icons, as a host's picture hosts serve them.
    testsupport::PictureHost pictures;

    // The answers replace the base fixture's smaller month, so the pictures show a full household
    // budget.
    BudgetGallery() { answerMonth(); }

    // A month of a household's budgets.
    void answerMonth() {
        // 12000 budgeted, 7350 spent and 5800 expected to be spent by now.
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(12000, 7350, 5800))});
        // Subscriptions has no budget (0 budgeted, 96 spent), so it is listed only in edit mode;
        // the fractional spends show cents in the figures.
        server.on(
            "GET", "/v1/budget/category",
            TestAnswer{.body = envelope(testing::listOf(
                           {rowJson("1", "Groceries", 3000, 3240.5, 24), rowJson("2", "Dining", 1500, 980, 11),
                            rowJson("4", "Transport", 900, 410.75, 9), rowJson("6", "Utilities", 1400, 1320, 4),
                            rowJson("8", "Shopping", 2000, 1399.9, 7), rowJson("15", "Subscriptions", 0, 96, 3)}))});
    }

    // Builds the overview unless the scene asks for the list or the form, then stretches it over
    // the whole window on the palette's background, which also fills the safe area.
    platform::AnyView host(Scene scene, platform::ColorScheme scheme) const {
        const auto& palette = paletteFor(*config, scheme);
        platform::AnyView screen = BudgetViewImpl(config, credentials());
        // With no callbacks and no page meta, the list stands alone and scrolls in a scroll view
        // of its own.
        if (scene == Scene::list || scene == Scene::listFailed)
            screen = CategorySpendListViewImpl(config, credentials(), march(), nullptr, nullptr, std::nullopt);
        if (scene == Scene::form) screen = BudgetFormImpl(config, credentials(), nullptr, std::nullopt).padding();
        return screen.frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
            .background(platform::ColorView(paletteColor(palette.background)).ignoresSafeArea());
    }

    // Lays out until `text` shows.
    void showUntil(platform::Window& window, const std::string& text) {
        // Each turn drains the main queue and lays the window out before it counts the text, so
        // answers that have just arrived are drawn.
        platform::Inspector inspector(window);
        try {
            runUntil([&] {
                platform::MainQueue::shared().runUntilIdle();
                window.layout();
                return inspector.countText(text) > 0;
            });
        } catch (...) {
            ADD_FAILURE() << "never shown: " << text;
            throw;
        }
    }

    std::shared_ptr<Config> config = Config::makeDefault();
};

TEST_F(BudgetGallery, everyStateMatchesItsReference) {
    // A cut-out corner is fine here.
    const Look looks[] = {{"", platform::ColorScheme::light, platform::LayoutDirection::leftToRight},
                          {"_dark", platform::ColorScheme::dark, platform::LayoutDirection::leftToRight},
                          {"_rtl", platform::ColorScheme::light, platform::LayoutDirection::rightToLeft}};
    const std::pair<Scene, const char*> scenes[] = {{Scene::loading, "budget_overview_loading"},
                                                    {Scene::loaded, "budget_overview"},
                                                    {Scene::refusal, "budget_overview_edit_refused"},
                                                    {Scene::popup, "budget_overview_edit_popup"},
                                                    {Scene::list, "budget_category_list"},
                                                    {Scene::form, "budget_form"},
                                                    {Scene::failed, "budget_overview_failed_load"},
                                                    {Scene::listFailed, "budget_category_list_failed_load"}};
    // Every scene is tried in every look; testsupport::drawsLook decides which of these are drawn,
    // and the others are skipped without a picture.
    for (const auto& [scene, name] : scenes) {
        for (std::size_t at = 0; at < std::size(looks); ++at) {
            if (!testsupport::drawsLook(name, at, std::size(looks))) continue;
            const Look& look = looks[at];
            SCOPED_TRACE(std::string(name) + look.suffix);
            // Earlier passes replace the month's answers (held, failing or fully handed out), so
            // each pass answers the full month again first.
            answerMonth();
            // A fresh gate for each pass; only the loading scene holds answers behind it, and it
            // is opened at the end of the pass.
            auto hold = gate();
            // Both reads are held so the overview stays in its loading look while the picture is
            // taken.
            if (scene == Scene::loading) {
                server.on("GET", "/v1/budget",
                          testing::held(hold, TestAnswer{.body = envelope(testing::summaryJson(1, 1, 1))}));
                server.on("GET", "/v1/budget/category", testing::held(hold, TestAnswer{.body = envelope("[]")}));
            }
            // A failed read is no empty month: no "No transactions", no "0 AED", but the loading look under the
            // warning toast.
            if (scene == Scene::failed || scene == Scene::listFailed) {
                const TestAnswer down{.status = 500, .body = R"({"message":"down"})"};
                server.on("GET", "/v1/budget", down);
                server.on("GET", "/v1/budget/category", down);
            }
            if (scene == Scene::refusal)  // everything handed out: the first step up is refused
                server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(8800, 7350, 5800))});
            // A 390 by 844 window; the 34-point bottom inset checked below is the home indicator's
            // zone.
            platform::Window window(host(scene, look.scheme), {390, 844}, 2);
            window.setColorScheme(look.scheme);
            window.setLayoutDirection(look.direction);
            window.setSafeAreaInsets({47, 0, 34, 0});
            platform::Inspector inspector(window);
            // The request counts are taken before the window first lays out, so the wait ends only
            // once this screen has sent both reads; those reads stay held, and one more drain and
            // layout draws the loading look.
            if (scene == Scene::loading) {
                const std::size_t figures = server.requestsTo("/v1/budget").size();
                const std::size_t before = server.requestsTo("/v1/budget/category").size();
                runUntil([&] {
                    window.layout();
                    return server.requestsTo("/v1/budget").size() > figures &&
                           server.requestsTo("/v1/budget/category").size() > before;
                });
                platform::MainQueue::shared().runUntilIdle();
                window.layout();
            } else if (scene == Scene::form) {
                showUntil(window, tr("vesk_sdk_str_confirm"));
            } else if (scene == Scene::failed || scene == Scene::listFailed) {
                showUntil(window, tr("vesk_sdk_str_network_request_failed"));
            } else {
                // Groceries shows once the rows are in; the loop then waits until no loading mask
                // is left.
                showUntil(window, "Groceries");
                runUntil([&] {  // the figures are in and the screen takes input
                    platform::MainQueue::shared().runUntilIdle();
                    window.layout();
                    return inspector.count<RedactedMask>() == 0;
                });
            }
            // The overview has two Edit texts; the lower one belongs to the list, and tapping it
            // puts the list in edit mode.
            if (scene == Scene::refusal) {
                std::vector<platform::InspectedView> edits;
                for (const auto& v : inspector.findAll([](const platform::Node& n) { return n.typeName() == "Text"; }))
                    if (v.text() == "Edit") edits.push_back(v);
                ASSERT_EQ(edits.size(), 2u);
                (edits[0].frame().minY() > edits[1].frame().minY() ? edits[0] : edits[1]).tap();
                showUntil(window, tr("vesk_sdk_str_save"));
                // The categories come up from under the pinned Save and Cancel.
                window.scroll({195, 500}, {0, 400});
                platform::MainQueue::shared().runUntilIdle();
                window.layout();
                // The increase button sits 16 points beyond the trailing edge of Groceries' 3,000.
                // In right to left the trailing edge is the left side, so the tap goes to minX -
                // 16 rather than maxX + 16.
                const platform::Rect figure = inspector.findText("3,000").frame();
                const bool rtl = look.direction == platform::LayoutDirection::rightToLeft;
                window.tap({rtl ? figure.minX() - 16 : figure.maxX() + 16, figure.midY()});
                showUntil(window, tr("vesk_sdk_str_no_amount_to_allocate"));
                // The pinned buttons stand above the home indicator's zone.
                for (const char* button : {"vesk_sdk_str_save", "vesk_sdk_str_cancel"})
                    EXPECT_LE(inspector.findText(tr(button)).frame().maxY(), 844 - 34) << button;
            }
            // The upper Edit belongs to the title row and opens the monthly budget popup.
            if (scene == Scene::popup) {
                std::vector<platform::InspectedView> edits;
                for (const auto& v : inspector.findAll([](const platform::Node& n) { return n.typeName() == "Text"; }))
                    if (v.text() == "Edit") edits.push_back(v);
                ASSERT_EQ(edits.size(), 2u);
                (edits[0].frame().minY() < edits[1].frame().minY() ? edits[0] : edits[1]).tap();
                showUntil(window, tr("vesk_sdk_str_edit_monthly_budget"));
                // Advancing one second finishes the sheet's entrance, so the picture shows it in
                // place.
                time.advance(1.0);  // the sheet's entrance
                window.layout();
            }
            // The loading overview's figures stay held back.
            testsupport::settleWindow(window);
            testsupport::expectMatchesReference(window, std::string(name) + look.suffix);
            // Opening the gate releases the loading scene's held answers before the next pass
            // replaces them.
            hold->open();
        }
    }
}

}  // namespace
}  // namespace vesk
