// The category donut: how a period's spending becomes at most five segments, and what the drawn chart shows and
// hands back on a tap.
#include <gtest/gtest.h>

#include "ChartFixtures.hpp"
#include "VeskSDK/model/RecordSettings.hpp"
#include "VeskSDK/ui/charts/PieChart.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;

// operator== compares values within 1e-9 and operator<< prints "id:value", so a failing vector
// comparison shows readable segments.
struct Expected {
    std::string id;
    double value;
};

// Drops everything but id and value, which is all segmentsFromSpending checks.
std::vector<Expected> summary(const std::vector<NPieChartData>& data) {
    std::vector<Expected> out;
    for (const auto& s : data) out.push_back({s.id, s.value});
    return out;
}

bool operator==(const Expected& a, const Expected& b) { return a.id == b.id && std::abs(a.value - b.value) < 1e-9; }
std::ostream& operator<<(std::ostream& os, const Expected& e) { return os << e.id << ":" << e.value; }

class CategoryDonut : public testing::ChartTest {
protected:
    // The stroke offset is written into the shared config before the data is built, because the
    // merging of a narrow last segment depends on it; the setting stays for later calls in the
    // same test.
    std::vector<NPieChartData> build(const AllCategorySpend& spend, double offset = 0) const {
        config->componentSpecific->categorySpendChart->structure->chartStrokeOffset = offset;
        return PieChart::createPieChartData(spend, *config, ColorScheme::light);
    }
};

TEST_F(CategoryDonut, segmentsFromSpending) {
    const std::vector<Expected> placeholders = {{"0", 10}, {"1", 10}, {"2", 10}, {"3", 10}, {"4", 10}};
    struct Case {
        const char* name;
        AllCategorySpend spend;
        double offset;
        std::vector<Expected> segments;
    };
    const std::vector<Case> cases = {
        {"no categories, no total", AllCategorySpend{std::vector<CategorySpend>{}, std::nullopt}, 0, placeholders},
        {"absent list, total 0", AllCategorySpend{std::nullopt, 0.0}, 0, placeholders},
        {"no categories but a total", AllCategorySpend{std::vector<CategorySpend>{}, 250.0}, 0, {}},
        {"plain sum 0 with a total", testing::spendOf({50, -50}, 100), 0, {{"1", 50}, {"2", -50}}},
        {"one category", testing::spendOf({75}), 0, {{"1", 75}}},
        {"narrow tail folds into Other", testing::spendOf({60, 30, 5, 5}), 0, {{"1", 60}, {"2", 30}, {"-1", 10}}},
        {"Other takes the fifth place",
         testing::spendOf({20, 20, 20, 20, 10, 10}),
         0,
         {{"1", 20}, {"2", 20}, {"3", 20}, {"4", 20}, {"-1", 20}}},
        {"five that all pass", testing::spendOf({30, 25, 20, 15, 10}), 0, {{"1", 30}, {"2", 25}, {"3", 20}, {"4", 15}, {"5", 10}}},
        {"sorted by magnitude, sign kept", testing::spendOf({20, -80}), 0, {{"2", -80}, {"1", 20}}},
        {"ties keep the back end's order", testing::spendOf({10, 40, 40}), 0, {{"2", 40}, {"3", 40}, {"1", 10}}},
        {"a narrow last segment merges with the one before", testing::spendOf({600, 320, 28}), 8,
         {{"1", 600}, {"-1", 348}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(summary(build(c.spend, c.offset)), c.segments) << c.name;
    }
}

TEST_F(CategoryDonut, segmentFields) {
    // −80 sorts before 20, so data[0] is category 1 with colour 0. Its label drops the sign and
    // keeps the leading space.
    const auto data = build(testing::spendOf({-80, 20}));
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].name, "Category 1");
    EXPECT_EQ(data[0].colorIndex, 0);
    EXPECT_EQ(data[1].colorIndex, 1);
    ASSERT_TRUE(data[0].annotation);
    EXPECT_EQ(data[0].annotation->label, " 80 AED");  // unsigned: no minus sign
    EXPECT_EQ(data[0].annotation->icon, std::string(categoryIconHost) + "/icons/1.png");
    EXPECT_EQ(data[0].annotation->category->categID, "1");

    // The Other segment carries its own category, named Other, with factor 0.1 and no icon.
    const auto withOther = build(testing::spendOf({60, 30, 5, 5}));
    const NPieChartData& other = withOther.back();
    EXPECT_EQ(other.name, "Other");
    EXPECT_EQ(other.annotation->category->name, "Other");
    EXPECT_EQ(other.annotation->category->factor, 0.1);
    EXPECT_FALSE(other.annotation->category->icon);
}

// Without figures the centre shows 0 over five unannotated placeholders; a total of −150 shows as
// 150.
TEST_F(CategoryDonut, placeholdersAndCentreAmount) {
    const PieChart empty(std::nullopt, config, std::nullopt);
    EXPECT_EQ(empty.displayAmount, 0);
    EXPECT_EQ(summary(empty.data).size(), 5u);
    for (const auto& s : empty.data) EXPECT_FALSE(s.annotation);

    const PieChart spent(testing::spendOf({100, 50}, -150), config, std::nullopt);
    EXPECT_EQ(spent.displayAmount, 150);
    EXPECT_FALSE(spent.periodAnnotation());
}

// Six categories become four named segments plus Other, and each tap passes the tapped segment's
// id together with 4, the number of named segments.
TEST_F(CategoryDonut, aTapHandsBackTheIdAndTheNamedCount) {
    std::vector<std::pair<std::string, std::int64_t>> taps;
    PieChart chart(testing::spendOf({20, 20, 20, 20, 10, 10}), config, std::nullopt,
                   [&](const std::string& id, std::int64_t count) { taps.emplace_back(id, count); });
    testing::ChartWindow window(chart, {390, 360});
    // Window 390 × 360: the chart frame is 390 × 180 under 90 points of room, ring centre (195, 180), radius 90.
    const auto tapAt = [&](double degrees) {
        // Screen angles: 0 points right, and positive angles turn clockwise because y grows
        // downward.
        window.window.tap({195 + 90 * std::cos(donut::radians(degrees)), 180 + 90 * std::sin(donut::radians(degrees))});
    };
    // Five equal segments span 72 degrees each from −90, so 90 falls in 54…126 (the third) and 250
    // falls in 198…270 (Other).
    tapAt(90);   // third segment (126...198 degrees measured from the top: 54...126 on screen)
    tapAt(250);  // Other, last
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0], std::make_pair(std::string("3"), std::int64_t(4)));
    EXPECT_EQ(taps[1], std::make_pair(std::string("-1"), std::int64_t(4)));
}

// Category 1 has empty icon names for both schemes, and category 2 has a light icon only. In dark
// neither shows an image; in light only category 2 asks for one.
TEST_F(CategoryDonut, categoriesWithoutAnIconForTheSchemeShowTheOtherIcon) {
    // Empty icon names, and a dark window over a category that names only a light icon: both look like Other
    // rather than asking the icon host for nothing.
    AllCategorySpend spend = testing::spendOf({60, 40});
    (*spend.spend)[0].category.icon = "";
    (*spend.spend)[0].category.iconDark = "";
    (*spend.spend)[1].category.iconDark.reset();
    // An empty icon name passes through as "" instead of becoming a host path.
    EXPECT_EQ(PieChart::createPieChartData(spend, *config, ColorScheme::dark)[0].annotation->icon, "");
    testing::ChartWindow window(PieChart(spend, config, std::nullopt), {390, 360}, ColorScheme::dark);
    EXPECT_EQ(window.inspector.count<ImageView>(), 0u);
    // The same chart in light asks for the one icon it has.
    testing::ChartWindow light(PieChart(spend, config, std::nullopt), {390, 360});
    EXPECT_EQ(light.inspector.count<ImageView>(), 1u);
}

TEST_F(CategoryDonut, annotationsOnlyForWideSegments) {
    // 60 / 30 / Other 10: all three wide enough, so three labels.
    PieChart chart(testing::spendOf({60, 30, 5, 5}), config, std::nullopt);
    testing::ChartWindow window(chart, {390, 360});
    EXPECT_EQ(window.inspector.countText(" 60 AED"), 1u);
    EXPECT_EQ(window.inspector.countText(" 30 AED"), 1u);
    EXPECT_EQ(window.inspector.countText(" 10 AED"), 1u);
    // Placeholders carry no annotation data.
    testing::ChartWindow empty(PieChart(std::nullopt, config, std::nullopt), {390, 360});
    // Placeholders are 10 each, yet no " 10 AED" label appears, because they carry no annotation
    // data.
    EXPECT_EQ(empty.inspector.countText(" 10 AED"), 0u);
}

}  // namespace
}  // namespace vesk
