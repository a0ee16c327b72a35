// Which categories the filter sheets offer for a search text, and in which order; what an option row shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../foundation/FoundationFixtures.hpp"
#include "VeskSDK/ui/controls/CategoryOptions.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"

namespace vesk {
namespace {

// ------------------------------------------------------------------------------------------ offered categories

std::vector<Category> categories(std::initializer_list<std::pair<const char*, const char*>> idsAndNames) {
    // Only the id and name are set; the other Category fields keep their defaults.
    std::vector<Category> out;
    for (const auto& [id, name] : idsAndNames) out.push_back(Category{.categID = id, .name = name});
    return out;
}
// Compares results by name only, which keeps each case's expectation short.
std::vector<std::string> names(const std::vector<Category>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.name);
    return out;
}

// Matching is a case-insensitive substring test with no trimming, and id "19" stays whatever the
// query; an empty query keeps every option in its given order.
TEST(CategoryOptions, searchKeepsMatchingNamesAndAlwaysCategory19) {
    const auto offered = categories({{"1", "Food"}, {"2", "Travel"}, {"19", "Other"}, {"3", "Seafood"}});
    struct Case {
        const char* query;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"", {"Food", "Travel", "Other", "Seafood"}},
        {"FOO", {"Food", "Other", "Seafood"}},  // case-insensitive substring
        {" foo", {"Other"}},                    // no trimming
        {"zzz", {"Other"}},
        {" ", {"Other"}},                       // spaces are a query too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(names(searchedCategories(offered, c.query)), c.kept);
    }
}

// Ids sort by integer value, and ids that are not a whole integer or are out of range count as 0.
// With a stable sort, "abc" and "" (both 0) stay in given order ahead of 2 and 10, and "+3" reads
// as 3 and "-1" as -1.
TEST(CategoryOptions, optionsSortStablyByTheirNumericId) {
    struct Case {
        std::vector<Category> given;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {categories({{"10", "ten"}, {"2", "two"}, {"abc", "letters"}, {"", "empty"}}), {"letters", "empty", "two", "ten"}},
        {categories({{"+3", "plus three"}, {"-1", "minus one"}, {"0", "zero"}}), {"minus one", "zero", "plus three"}},
        {categories({{"3x", "3x"}, {"99999999999999999999", "huge"}, {"--2", "dashes"}, {"-0", "-0"}}),
         {"3x", "huge", "dashes", "-0"}},  // not an integer (or out of range): all 0, order kept
    };
    for (const Case& c : cases) EXPECT_EQ(names(sortedOptions(c.given)), c.sorted);
}

// ------------------------------------------------------------------------------------------ option row

TEST(CategoryOptions, aRowWithoutAnIconForTheSchemeShowsTheKitsOtherIcon) {
    // Each case leaves the row without an icon for the shown scheme: none, an empty name, or only
    // a light icon in dark.
    struct Case {
        const char* name;
        std::optional<std::string> icon;
        platform::ColorScheme scheme;
    };
    const Case cases[] = {
        {"no icon", std::nullopt, platform::ColorScheme::light},
        {"an empty icon", "", platform::ColorScheme::light},
        {"only a light icon, in dark", "food.png", platform::ColorScheme::dark},
    };
    const auto config = Config::makeDefault();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Category option{.categID = "1", .name = "Food", .icon = c.icon};
        testing::FakeWindow window(categoryPickerTile(option, [](const std::string&) {}, false,
                                                      CategoryOptionStyle::standard(*config), config, c.scheme,
                                                      PageMeta{}));
        // Settling first lets the image view pick and draw its fallback before the tree is
        // searched.
        window.settle();
        // Image views are matched by their demangled type name, since the inspector knows nodes by
        // type name.
        const auto icons = window.inspector.findAll([](const platform::Node& node) {
            return node.typeName() == platform::demangledTypeName(typeid(ImageView));
        });
        // Exactly one icon must exist and paint within its frame, so the fallback really shows
        // rather than leaving an empty view.
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_TRUE(window.drawsIn(icons.front().frame()));
    }
}

}  // namespace
}  // namespace vesk
