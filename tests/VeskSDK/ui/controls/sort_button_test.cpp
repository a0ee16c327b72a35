// The sort button: the direction a tap asks for, what it reports, and the arrow's colour.
#include <gtest/gtest.h>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/controls/SortButton.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"

namespace vesk {
namespace {

// A tap asks for the opposite of the current state, and an unknown state asks for ascending. The
// arrow uses the hint colour only while the state is unknown, and the secondary colour otherwise.
// The component name joins the page, the view label and "sort_button"; with no view label, that
// part is left out. The event's value names the requested direction.
TEST(SortButton, aTapAsksForTheOtherDirectionAndReportsIt) {
    auto config = Config::makeDefault();
    const auto& palette = *config->palette(platform::ColorScheme::light);
    struct Case {
        std::optional<bool> state;
        std::optional<std::string> viewLabel;
        bool requested;
        std::string component, value, arrow;
    };
    const Case cases[] = {
        {std::nullopt, "date", true, "transaction_list_date_sort_button", "ascending", palette.hint},
        {false, "date", true, "transaction_list_date_sort_button", "ascending", palette.secondary},
        {true, "amount", false, "transaction_list_amount_sort_button", "descending", palette.secondary},
        {true, std::nullopt, false, "transaction_list_sort_button", "descending", palette.secondary},
    };
    for (const auto& c : cases) {
        testing::CapturedAnalytics captured;
        std::vector<bool> asked;
        // The callback records each direction it is asked for, so the test can check it is called
        // exactly once with the expected value.
        SortButton button("Date", c.state, [&](bool ascending) { asked.push_back(ascending); }, config, c.viewLabel,
                          testing::pageMeta("transaction_list"));
        // The arrow colour is read from the button itself before it is shown in a window.
        EXPECT_EQ(button.arrowColor(), colorFromHex(c.arrow));
        testing::FakeWindow w(button);
        // Tapping the title text is enough to trigger the button.
        w.inspector.findText("Date").tap();
        EXPECT_EQ(asked, std::vector<bool>{c.requested});
        AnalyticsEvent expected{{"event", c.component + "_tapped"}, {"component", c.component},
                                {"context", "transaction_list"}, {"value", c.value}};
        EXPECT_EQ(captured.events, std::vector<AnalyticsEvent>{expected});
    }
}

}  // namespace
}  // namespace vesk
