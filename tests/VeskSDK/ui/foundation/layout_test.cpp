// Flow layout geometry, grid columns, and the sample records.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/FlowLayout.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/VeskGridView.hpp"

namespace vesk {
namespace {

using platform::Rect;
using platform::Size;

// Each row gives the item sizes, the container width and spacing, then the frames and total size
// flowGeometry must return. In "wrap, tallest item sets the line", 40 + 40 = 80 fits, but a third
// item would end at 120 > 100, so it starts the next line at y = 30, the tallest height on the
// first line. That gives a total of {80, 40}. In "spacing pads every side", each item gets 4 on
// all sides, so neighbours sit 8 apart: x = 4 and 4 + 20 + 8 = 32, width 32 + 20 + 4 = 56, height
// 4 + 10 + 4 = 18.
TEST(FlowGeometry, wrapsGreedilyWithoutOverlaps) {
    struct Case {
        const char* what;
        std::vector<Size> sizes;
        double width, spacing;
        std::vector<Rect> frames;
        Size size;
    };
    const Case cases[] = {
        {"nothing", {}, 100, 4, {}, {0, 0}},
        {"one line", {{20, 10}, {30, 10}}, 100, 0, {{0, 0, 20, 10}, {20, 0, 30, 10}}, {50, 10}},
        {"exact fit stays", {{50, 10}, {50, 10}}, 100, 0, {{0, 0, 50, 10}, {50, 0, 50, 10}}, {100, 10}},
        {"wrap, tallest item sets the line", {{40, 10}, {40, 30}, {40, 10}}, 100, 0,
         {{0, 0, 40, 10}, {40, 0, 40, 30}, {0, 30, 40, 10}}, {80, 40}},
        {"too wide: a line of its own", {{20, 10}, {150, 20}, {20, 10}}, 100, 0,
         {{0, 0, 20, 10}, {0, 10, 150, 20}, {0, 30, 20, 10}}, {150, 40}},
        {"too wide first", {{150, 20}, {20, 10}}, 100, 0, {{0, 0, 150, 20}, {0, 20, 20, 10}}, {150, 30}},
        {"spacing pads every side", {{20, 10}, {20, 10}}, 100, 4, {{4, 4, 20, 10}, {32, 4, 20, 10}}, {56, 18}},
    };
    for (const auto& c : cases) {
        auto g = flowGeometry(c.sizes, c.width, c.spacing);
        EXPECT_EQ(g.frames, c.frames) << c.what;
        EXPECT_EQ(g.size, c.size) << c.what;
        // Beyond the exact frames, every pair of placed frames is checked for an empty
        // intersection, so any overlap is reported with the indexes of both items.
        for (std::size_t i = 0; i < g.frames.size(); ++i)
            for (std::size_t j = i + 1; j < g.frames.size(); ++j)
                EXPECT_TRUE(g.frames[i].intersection(g.frames[j]).isEmpty()) << c.what << " " << i << "/" << j;
    }
}

TEST(FlowLayoutView, placesTagsInLinesAndTakesTheirHeight) {
    std::vector<std::string> tags{"food", "travel", "gifts", "rent"};  // 20, 30, 25, 20 wide; 12 high; 100 wide with the padding: three fit on the first line
    // The first closure maps each tag to itself and the second builds its view, a Text carrying
    // the tag as its id so the window can find its frame.
    FlowLayout flow(tags, 4, [](const std::string& t) { return t; },
                    [](const std::string& t) { return platform::Text(t).id(t); });
    // The Spacer under the flow in a 100 by 200 stack leaves the flow only the height of its own
    // lines.
    testing::FakeWindow w(platform::VStack({flow.id("flow"), platform::Spacer()}).frame(100, 200));
    auto origin = w.frame_of("flow").origin;
    // frame_of gives window coordinates; subtracting the flow's origin makes each tag's frame
    // relative to the flow.
    auto at = [&](const char* id) { return w.frame_of(id).offsetBy(-origin.x, -origin.y); };
    EXPECT_EQ(at("food"), (Rect{4, 4, 20, 12}));
    // With 8 between neighbours: travel starts at 4 + 20 + 8 = 32 and gifts at 32 + 30 + 8 = 70.
    // Rent would end at 70 + 25 + 8 + 20 past 100, so it wraps to y = 4 + 12 + 8 = 24.
    EXPECT_EQ(at("travel"), (Rect{32, 4, 30, 12}));
    EXPECT_EQ(at("gifts"), (Rect{70, 4, 25, 12}));
    EXPECT_EQ(at("rent"), (Rect{4, 24, 20, 12}));
    // The lines end at 24 + 12 + 4 = 40, and the measured frame carries platform::defaultPadding
    // on top of that.
    EXPECT_EQ(w.frame_of("flow").height(), 40 + platform::defaultPadding);
}

// Rows are items divided by columns, rounded up: 7 items in 3 columns need 3 rows. Zero or
// negative columns act as one column, so 3 items give 3 rows.
TEST(VeskGridView, rowCountsAndColumnRules) {
    struct Case {
        int items, columns, rows;
    };
    for (auto c : {Case{0, 3, 0}, Case{6, 3, 2}, Case{7, 3, 3}, Case{3, 1, 3}, Case{3, 0, 3}, Case{3, -2, 3}}) {
        VeskGridView<int> grid;
        grid.items = std::vector<int>(std::size_t(c.items), 0);
        grid.columns = c.columns;
        EXPECT_EQ(grid.rowCount(), c.rows) << c.items << "/" << c.columns;
    }
}

// With 3 columns in 300 points and no spacing every cell is 100 wide. "g" alone on the third row
// must keep that width and line up under "a" instead of stretching.
TEST(VeskGridView, aShortLastRowKeepsTheColumnWidth) {
    VeskGridView<std::string> grid;
    grid.items = {"a", "b", "c", "d", "e", "f", "g"};
    grid.columns = 3;
    grid.spacing = 0;
    grid.content = [](const std::string& s) { return platform::Text(s).id(s); };
    testing::FakeWindow w(grid.frame(300, 400));
    // The id sits on the text; its cell is the frame around the id.
    auto cell = [&w](const char* id) { return w.inspector.findID(id).node().parent()->parent()->frame(); };
    auto a = cell("a");
    auto g = cell("g");
    EXPECT_DOUBLE_EQ(a.width(), 100);
    EXPECT_DOUBLE_EQ(g.width(), 100);
    EXPECT_DOUBLE_EQ(g.minX(), a.minX());
    EXPECT_GT(g.minY(), a.minY());
}

// Each call to MockData::goals builds new records, so changing one result's label leaves another's
// untouched.
TEST(MockData, samplesAreFreshAndComplete) {
    auto goals = MockData::goals();
    auto again = MockData::goals();
    ASSERT_EQ(goals.size(), 10u);
    goals[0].label = "changed";
    EXPECT_EQ(again[0].label, std::optional<std::string>("Trip to Hawaii"));
    // Each bool comparison adds 0 or 1 to its count.
    int inProgress = 0, completed = 0, closed = 0;
    for (const auto& g : again) {
        inProgress += g.status == "in_progress";
        completed += g.status == "completed";
        closed += g.status == "closed";
        // Every goal's type and account carry the goal's own id.
        EXPECT_EQ(g.type->id, g.id);
        EXPECT_EQ(g.account->id, g.id);
        ASSERT_EQ(g.transfers->size(), 2u);
        EXPECT_EQ((*g.transfers)[0].type, std::optional<std::string>("savings"));
        if (g.status == "completed") {
            EXPECT_EQ(g.savedAmount, g.totalAmount);
        }
    }
    EXPECT_EQ(inProgress, 4);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(closed, 3);
    // The first goal's figures, which the goal detail's and the allocation's loading looks draw.
    EXPECT_EQ(again[0].savedAmount, 1200.0);
    // The two transfers, 200 to savings and 1000 to goals, add up to the 1200 saved.
    const std::pair<const char*, double> transfers[] = {{"savings", 200.0}, {"goals", 1000.0}};
    for (std::size_t i = 0; i < std::size(transfers); ++i) {
        EXPECT_EQ((*again[0].transfers)[i].type, std::optional<std::string>(transfers[i].first));
        EXPECT_EQ((*again[0].transfers)[i].amount, transfers[i].second);
    }

    // The sample transaction has no rounded amount and a reported review with no close date. Its
    // suggested category equals its category.
    auto t = MockData::transaction();
    EXPECT_EQ(t.amount, 50.0);
    EXPECT_FALSE(t.roundedAmount);
    EXPECT_EQ(t.review->status, Status::reported);
    EXPECT_FALSE(t.review->reportCloseDate);
    EXPECT_EQ(t.suggestedCategory, t.category);

    auto brands = MockData::brands();
    ASSERT_EQ(brands.size(), 10u);
    EXPECT_EQ(brands[0].brandLogoURL, std::optional<std::string>("brand_logos/Zomato.png"));
    // Every sample brand amount is negative.
    for (const auto& b : brands) EXPECT_LT(b.amount, 0);
}

}  // namespace
}  // namespace vesk
