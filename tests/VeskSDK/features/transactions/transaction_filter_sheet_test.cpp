// The transaction list's filter sheet over a local back end: which categories it offers and in what order, how
// taps stage categories and tags, what Apply, Reset and Close hand back to the list, and its analytics.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/TransactionFilterSheet.hpp"
#include "VeskSDK/ui/controls/VeskTag.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

using Staged = std::set<std::string>;

// ------------------------------------------------------------------------------------------ the sheet on screen

// The list screen's state that the sheet works on, shared with the window's host view.
struct ScreenState {
    // The host copies its own states into this probe each time it draws. Tests read and set the
    // sheet's bindings through these fields and expect the sheet to follow.
    platform::State<std::string> query{""};
    platform::State<bool> showingFilters{true};
    platform::State<Staged> categoryFilters{{}};
    platform::State<Staged> tagFilters{{}};
};

// Holds the state as the list screen does and shows the sheet.
struct SheetHost : platform::View<SheetHost> {
    SheetHost(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
              std::shared_ptr<TransactionListViewModel> model, std::shared_ptr<ScreenState> probe)
        : config(std::move(config)), credentials(std::move(credentials)), model(std::move(model)),
          probe(std::move(probe)) {}

    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    std::shared_ptr<TransactionListViewModel> model;
    std::shared_ptr<ScreenState> probe;
    // The host owns the states it binds into the sheet. Each starts as in ScreenState: an empty
    // query, the sheet showing, and nothing staged.
    platform::State<std::string> query{""};
    platform::State<bool> showingFilters{true};
    platform::State<Staged> categoryFilters{{}};
    platform::State<Staged> tagFilters{{}};

    // Each drawing first hands the host's states to the probe, then draws nothing once
    // showingFilters is false. A test sees Apply or Close hiding the sheet as showingFilters
    // turning false.
    platform::AnyView body() const {
        *probe = ScreenState{query, showingFilters, categoryFilters, tagFilters};
        if (!showingFilters.get()) return platform::EmptyView();
        return TransactionFilterSheet(config, credentials, model, query.binding(), showingFilters.binding(),
                                      categoryFilters.binding(), tagFilters.binding());
    }
};

// The back end answers with two categories (Travel as id 2, then Food as id 1), two tags and a
// one-row page. The model and its lookups finish before the window is built, so setup requests
// never fall inside a test's counts.
class FilterSheet : public testing::TransactionBackend {
protected:
    FilterSheet() {
        // The categories arrive Travel first, so the order check below shows the sheet does not
        // keep the answer's order.
        server.on("GET", "/v1/txncategory",
                  TestAnswer{.body = envelope(Json::array({{{"categ_id", "2"}, {"name", "Travel"}},
                                                           {{"categ_id", "1"}, {"name", "Food"}}}))});
        server.on("GET", "/v1/txntag", TestAnswer{.body = envelope(Json::array({"trip", "gift"}))});
        server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1})});
        // The model reads March 2024, and Apply's reload carries these dates in its target.
        model = TransactionListViewModel::make(credentials(), Period{date("2024-3-1"), date("2024-3-31")});
        // Waits until both lookups have answered and the first load has ended.
        waitFor([&] { return model->shownTags().size() == 2 && model->shownCategories().size() == 2 && !model->loading; });
        // The window's host shares `state` as its probe, so tests stage and inspect through it.
        window = std::make_unique<testing::FakeWindow>(SheetHost(config, credentials(), model, state));
        window->settle();
    }
    // Lets outstanding loads end before the fixture's back end goes away.
    ~FilterSheet() override { settle(); }

    void tapText(const std::string& text) {
        window->inspector.findText(text).tap();
        window->settle();
    }
    // Counts nodes whose accessibility label is `symbol`. Category rows mark themselves
    // "checkmark.square.fill" when staged and "square" when not.
    std::size_t marked(const std::string& symbol) {
        return window->inspector.findAll([&](const platform::Node& n) { return n.accessibilityLabel() == symbol; }).size();
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    std::shared_ptr<TransactionListViewModel> model;
    std::shared_ptr<ScreenState> state = std::make_shared<ScreenState>();
    std::unique_ptr<testing::FakeWindow> window;
    // Captures analytics from the fixture's start, so the sheet's launch event is caught too.
    testing::CapturedAnalytics analytics;
};

TEST_F(FilterSheet, categoryTapsStageIdsAndLeaveTheAppliedFilterAlone) {
    tapText(tr("vesk_sdk_str_filter_by_category"));
    // Food sits above Travel although the back end listed Travel first.
    EXPECT_LT(window->inspector.findText("Food").frame().minY(), window->inspector.findText("Travel").frame().minY());
    struct Step {
        const char* tap;
        Staged staged;
    };
    // Each tap toggles one id. Food (1) gives {1}, Travel (2) adds it to give {1, 2}, and Food
    // again leaves {2}. Filled marks count staged rows, and empty ones the rest of the two.
    const Step steps[] = {{"Food", {"1"}}, {"Travel", {"1", "2"}}, {"Food", {"2"}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        tapText(step.tap);
        EXPECT_EQ(state->categoryFilters.get(), step.staged);
        EXPECT_EQ(marked("checkmark.square.fill"), step.staged.size());
        EXPECT_EQ(marked("square"), 2 - step.staged.size());
    }
    // Staging alone leaves the model's applied category filter empty.
    EXPECT_TRUE(model->transactionListCategoryFilter->empty());
    // The last event is the third tap, on Food, reported by its name rather than its id.
    const auto& tap = analytics.events.back();
    EXPECT_EQ(tap.at("event"), "transaction_list_category_filter_option_tapped");
    EXPECT_EQ(tap.at("component"), "transaction_list_category_filter_option");
    EXPECT_EQ(tap.at("context"), "transaction_list");
    EXPECT_EQ(tap.at("disabled"), "false");
    EXPECT_EQ(tap.at("value"), "Food");
}

TEST_F(FilterSheet, theSearchTextNarrowsTheCategoryRows) {
    tapText(tr("vesk_sdk_str_filter_by_category"));
    // "TRA" still matches Travel although its case differs, and it hides Food.
    state->query.set("TRA");
    window->settle();
    EXPECT_EQ(window->inspector.countText("Travel"), 1u);
    EXPECT_EQ(window->inspector.countText("Food"), 0u);
}

TEST_F(FilterSheet, tagPillsToggleStagedTags) {
    tapText(tr("vesk_sdk_str_filter_by_tag"));
    // Both tags draw as VeskTag pills.
    ASSERT_EQ(window->inspector.count<VeskTag>(), 2u);
    // Tapping trip, gift, then trip again toggles trip back off and leaves only gift staged.
    tapText("trip");
    tapText("gift");
    tapText("trip");
    EXPECT_EQ(state->tagFilters.get(), Staged{"gift"});
    EXPECT_TRUE(model->transactionListTagFilter->empty());
}

// A failed tag lookup is no empty list: the group keeps its loading look, and the next opening asks again.
TEST_F(FilterSheet, aFailedTagLookupIsNoEmptyListAndIsAskedAgainWhenTheSheetOpens) {
    // Forces the tag read into a failure. The group must not show the enabled "no tags yet" text,
    // which belongs to an answered empty list.
    model->tags.state = Read<std::vector<std::string>>{}.failing();
    window->settle();
    tapText(tr("vesk_sdk_str_filter_by_tag"));
    EXPECT_FALSE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_no_tags_yet")));
    EXPECT_EQ(window->inspector.count<VeskTag>(), 0u);
    // Tag requests so far; the retry must add exactly one.
    const std::size_t before = server.requestsTo("/v1/txntag").size();
    model->retryFailedLookups();  // what the sheet does as it opens
    testsupport::settleRequests();
    EXPECT_EQ(server.requestsTo("/v1/txntag").size(), before + 1);
    EXPECT_TRUE(model->tags->loaded());
}

TEST_F(FilterSheet, withoutTagsTheTagGroupSaysSo) {
    // An answered empty list, as opposed to the failure above.
    model->tags.state = Read<std::vector<std::string>>::answered({});
    window->settle();
    tapText(tr("vesk_sdk_str_filter_by_tag"));
    EXPECT_EQ(window->inspector.count<VeskTag>(), 0u);
    EXPECT_EQ(window->inspector.countText(tr("vesk_sdk_str_no_tags_yet")), 1u);
}

TEST_F(FilterSheet, applyHandsTheStagedSetsToTheListReloadsAndCloses) {
    // Stages through the probe directly, without the sheet's taps.
    state->categoryFilters.set({"1"});
    state->tagFilters.set({"trip"});
    window->settle();
    // Load count before Apply, so exactly one reload can be checked.
    const std::size_t loadsBefore = server.requestsTo("/v1/transaction").size();
    tapText(tr("vesk_sdk_str_apply"));
    EXPECT_FALSE(state->showingFilters.get());
    EXPECT_EQ(*model->transactionListCategoryFilter, std::vector<std::string>{"1"});
    EXPECT_EQ(*model->transactionListTagFilter, std::vector<std::string>{"trip"});
    // Apply copies the staged sets into the model as vectors and leaves the sheet's own sets as
    // they were.
    EXPECT_EQ(state->categoryFilters.get(), Staged{"1"});  // the staged sets stay
    // The reload runs asynchronously; wait for it before reading its target.
    waitFor([&] { return server.requestsTo("/v1/transaction").size() == loadsBefore + 1; });
    EXPECT_EQ(server.requestsTo("/v1/transaction").back().target,
              "/v1/transaction?start_date=2024-3-1&end_date=2024-3-31&page=1&category_id=1&tags=trip");
}

TEST_F(FilterSheet, applyWithNothingStagedClearsTheAppliedFilters) {
    // Applied filters are set on the model while the sheet stages nothing. Apply replaces them
    // with the empty staged sets.
    model->transactionListCategoryFilter = {"1"};
    model->transactionListTagFilter = {"trip"};
    const std::size_t loadsBefore = server.requestsTo("/v1/transaction").size();
    tapText(tr("vesk_sdk_str_apply"));
    EXPECT_TRUE(model->transactionListCategoryFilter->empty());
    EXPECT_TRUE(model->transactionListTagFilter->empty());
    waitFor([&] { return server.requestsTo("/v1/transaction").size() == loadsBefore + 1; });
    // With no category or tag parameter, the target shows both applied filters were emptied.
    EXPECT_EQ(server.requestsTo("/v1/transaction").back().target,
              "/v1/transaction?start_date=2024-3-1&end_date=2024-3-31&page=1");
}

TEST_F(FilterSheet, resetEmptiesTheStagedSetsOnlyAndCloseKeepsThem) {
    // An applied category that Reset must leave alone.
    model->transactionListCategoryFilter = {"2"};
    state->query.set("fo");
    state->categoryFilters.set({"1", "2"});
    state->tagFilters.set({"gift"});
    window->settle();
    const std::size_t loadsBefore = server.requestsTo("/v1/transaction").size();
    tapText(tr("vesk_sdk_str_reset"));
    // Reset keeps the sheet up and empties both staged sets. The query and the model's applied
    // filter stay as they were.
    EXPECT_TRUE(state->showingFilters.get());
    EXPECT_TRUE(state->categoryFilters->empty());
    EXPECT_TRUE(state->tagFilters->empty());
    EXPECT_EQ(state->query.get(), "fo");
    EXPECT_EQ(*model->transactionListCategoryFilter, std::vector<std::string>{"2"});

    // A tag staged after Reset, to show that Close keeps what is staged.
    state->tagFilters.set({"trip"});
    window->settle();
    window->inspector.findAccessibilityLabel("close").tap();
    window->settle();
    EXPECT_FALSE(state->showingFilters.get());
    EXPECT_EQ(state->tagFilters.get(), Staged{"trip"});
    // Lets any pending work run, so a reload sent by Reset or Close would be counted.
    settle();
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), loadsBefore);
}

TEST_F(FilterSheet, draggingEitherListReportsItsScroll) {
    struct Case {
        const char* group;
        const char* row;
        const char* event;
    };
    const Case cases[] = {
        {"vesk_sdk_str_filter_by_category", "Food", "transaction_list_filter_category_list_scrolled"},
        {"vesk_sdk_str_filter_by_tag", "trip", "transaction_list_filter_tag_list_scrolled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        tapText(tr(c.group));
        // Each case opens its group first, then drags from a row's centre 40 points up. The
        // reported value names that direction "up".
        const platform::Point row = window->inspector.findText(c.row).frame().center();
        window->window.drag(row, {row.x, row.y - 40});
        window->settle();
        ASSERT_FALSE(analytics.events.empty());
        EXPECT_EQ(analytics.events.back().at("event"), c.event);
        EXPECT_EQ(analytics.events.back().at("value"), "up");
    }
}

TEST_F(FilterSheet, reportsItsModalEventsAndItsButtons) {
    // Reset then Close; the launch event was recorded when the sheet first drew.
    tapText(tr("vesk_sdk_str_reset"));
    window->inspector.findAccessibilityLabel("close").tap();
    window->settle();
    const std::vector<std::string> expected = {
        "transaction_list_transaction_filters_modal_launched",
        "transaction_list_transaction_list_reset_action_tapped",  // the action button names its page twice
        "transaction_list_transaction_filters_modal_close_button_tapped",
        "transaction_list_transaction_filters_modal_closed",
    };
    EXPECT_EQ(analytics.names(), expected);
    // Index 1, the reset action's event, is left out. Only the modal and close events are checked
    // for component "transaction_list" with an empty context and value.
    for (std::size_t i : {0, 2, 3}) {
        EXPECT_EQ(analytics.events[i].at("component"), "transaction_list");
        EXPECT_EQ(analytics.events[i].at("context"), "");
        EXPECT_EQ(analytics.events[i].at("value"), "");
    }
}

}  // namespace
}  // namespace vesk
