// Laying a host's configuration over the defaults: records merged field by field keep the default objects,
// replaced sections take the host's objects, absent sections keep their defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ConfigFixtures.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::decodeConfig;
using testing::defaultDocument;

// A default tree overlaid with a host document derived from the defaults by `edit`.
struct Overlay {
  // Each Overlay starts from a fresh default tree, and `merge` changes it in place. Tests can
  // therefore compare its nested objects against `host` by pointer to tell a section merged field
  // by field from one that was replaced.
  std::shared_ptr<Config> base = Config::makeDefault();
  // After construction, `host` may share objects with `base`: a replaced section in `base` is the
  // very object held here.
  std::shared_ptr<Config> host;

  template <class Edit>
  explicit Overlay(Edit edit) {
    // The host document starts as a copy of the default document, so every key `edit` leaves alone
    // carries its default value into the host tree.
    Json document = defaultDocument();
    edit(document);
    // The order matters: the edit must reach the JSON before it is decoded, and `merge` runs last
    // so `base` sees the finished host.
    host = decodeConfig(document);
    base->merge(host);
  }
};

TEST(ConfigMerge, AbsentOverlayChangesNothing) {
  auto config = Config::makeDefault();
  // The palette pointer is kept so that object identity, and not only the values, can be checked
  // after the null merges.
  const auto palette = config->global->palette;
  // A null overlay is passed at the root, the global level and the component level. Each must
  // leave the tree as it was.
  config->merge(nullptr);
  config->global->merge(nullptr);
  config->componentSpecific->merge(nullptr);
  EXPECT_EQ(config->global->palette, palette);
  // Matching the default document shows no value changed anywhere in the tree, beyond the palette
  // object checked above.
  EXPECT_EQ(testing::encode(config), defaultDocument());
}

TEST(ConfigMerge, MetaIsTakenOverAndTheRestOverlaid) {
  Overlay overlay([](Json& d) {
    d["meta"] = {{"name", "bank"}, {"version", "7"}};
    d["global"]["palette"]["light"]["primary"] = "";
  });
  // Pointer equality: `meta` is not copied field by field. The base now holds the host's own
  // object.
  EXPECT_EQ(overlay.base->meta, overlay.host->meta);
  EXPECT_EQ(overlay.base->meta->name, "bank");
  // An empty host colour replaces the default; it is not skipped.
  EXPECT_EQ(overlay.base->global->palette->light->primary, "");
}

TEST(ConfigMerge, GlobalRecordsKeepTheirObjectsAndTakeTheHostValues) {
  auto base = Config::makeDefault();
  // These four nested objects are captured before the merge. The checks below prove the merge
  // wrote into them and did not swap them for the host's.
  const auto light = base->global->palette->light;
  const auto shadow = base->global->cards->shadow;
  const auto dateRangeTheme = base->global->dateRangeButton->theme;
  const auto searchColors = base->global->searchfields->theme->dark;
  Json document = defaultDocument();
  // Every entry under "structure" is set to false, so each flag listed below can only be false if
  // it was taken from the host.
  for (auto& [key, value] : document["global"]["structure"].items()) value = false;
  document["global"]["palette"]["ignore-dark-mode"] = true;
  document["global"]["cards"]["shadow"]["offset-y"] = -2;
  document["global"]["date-range-button"]["theme"]["dark"]["background"] = "";
  document["global"]["searchfields"]["theme"]["dark"]["foreground"] = "#123456";
  document["global"]["searchfields"]["prepend-search-icon"] = true;
  document["global"]["textfields"]["horizontal-padding"] = 99;
  base->merge(decodeConfig(document));

  const auto& s = *base->global->structure;
  for (bool on : {s.prefixAmountCurrency, s.prefixAmountSign, s.showAmountSign, s.useCenteredHeader, s.showSummaryIcon,
                  s.highlightSummaryAmount, s.useWarnColorForSummary, s.overrideHeaderColor, s.useActionForTrends,
                  s.useModalHeader, s.showEmptyStateAction, s.useNativeSwitch, s.minifyTitleDecimalValue}) {
    EXPECT_FALSE(on);
  }
  EXPECT_TRUE(base->global->palette->ignoreDarkMode);
  EXPECT_EQ(base->global->palette->light, light);
  EXPECT_EQ(base->global->cards->shadow, shadow);
  // `shadow` is the object captured before the merge, so this value was copied into the default
  // object.
  EXPECT_EQ(shadow->offsetY, -2);
  EXPECT_EQ(base->global->dateRangeButton->theme, dateRangeTheme);
  EXPECT_EQ(dateRangeTheme->dark->background, "");
  EXPECT_EQ(base->global->searchfields->theme->dark, searchColors);
  EXPECT_EQ(searchColors->foreground, "#123456");
  EXPECT_TRUE(base->global->searchfields->prependSearchIcon);
  // The two field records stay independent.
  EXPECT_EQ(base->global->textfields->horizontalPadding, 99);
  // Only the textfields padding was edited, so the searchfields padding keeps the value it decoded
  // with.
  EXPECT_EQ(base->global->searchfields->horizontalPadding, 18);
}

// How each component section reaches the merged tree.
enum class Kind { mergedFieldByField, replacedWhole };

// One row per component section: its JSON key, how the merge treats it, and an accessor that
// returns the section as `shared_ptr<void>`. That lets one table compare the addresses of sections
// of different types.
struct SectionCase {
  const char* key;
  Kind kind;
  std::function<std::shared_ptr<void>(const Config&)> section;
};

// gtest uses this to print only the key in failure messages, in place of the raw bytes of the
// struct.
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.key; }

class ComponentSectionMerge : public ::testing::TestWithParam<SectionCase> {};

TEST_P(ComponentSectionMerge, GivenSectionIsMergedOrReplaced) {
  const SectionCase& c = GetParam();
  auto base = Config::makeDefault();
  const auto before = c.section(*base);
  // The host is decoded from the unedited defaults, so its values equal the base's. Only object
  // identity can show whether a section was merged or replaced.
  auto host = decodeConfig(defaultDocument());
  base->merge(host);
  if (c.kind == Kind::mergedFieldByField) {
    // A merged section must still be the object that existed before the merge.
    EXPECT_EQ(c.section(*base), before) << c.key;
  } else {
    // A replaced section must be the host's object itself.
    EXPECT_EQ(c.section(*base), c.section(*host)) << c.key;
  }
}

TEST_P(ComponentSectionMerge, AbsentSectionKeepsItsDefault) {
  const SectionCase& c = GetParam();
  auto base = Config::makeDefault();
  const auto before = c.section(*base);
  Json document = defaultDocument();
  // Erasing the key leaves the host without this section, which must then keep its default object
  // and values.
  document["component-specific"].erase(c.key);
  base->merge(decodeConfig(document));
  EXPECT_EQ(c.section(*base), before) << c.key;
  // Matching the default document shows the missing section did not disturb anything else either.
  EXPECT_EQ(testing::encode(base), defaultDocument());
}

using CS = Config::ComponentSpecific;
// The table has four field-by-field sections (cashflow, brand-trend, category-trend,
// category-spend-chart) and nine replaced ones. A section added to the tree needs a row here with
// the right Kind.
const SectionCase kSections[] = {
    {"cashflow", Kind::mergedFieldByField,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->cashflow); }},
    {"expense", Kind::replacedWhole,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->expense); }},
    {"budget-summary", Kind::replacedWhole,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->budgetSummary); }},
    {"budget-form", Kind::replacedWhole,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->budgetForm); }},
    {"brand-trend", Kind::mergedFieldByField,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->brandTrend); }},
    {"category-trend", Kind::mergedFieldByField,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->categoryTrend); }},
    {"activity", Kind::replacedWhole,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->activity); }},
    {"category-activity", Kind::replacedWhole,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->categoryActivity); }},
    {"transaction-detail", Kind::replacedWhole,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->transactionDetail); }},
    {"category-spend-chart", Kind::mergedFieldByField,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->categorySpendChart); }},
    {"brand-list", Kind::replacedWhole,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->brandList); }},
    {"transaction-list", Kind::replacedWhole,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->transactionList); }},
    {"category-spend-list", Kind::replacedWhole,
     [](const Config& c) { return std::shared_ptr<void>(c.componentSpecific->categorySpendList); }},
};

INSTANTIATE_TEST_SUITE_P(Sections, ComponentSectionMerge, ::testing::ValuesIn(kSections),
                         [](const ::testing::TestParamInfo<SectionCase>& info) {
                           std::string name = info.param.key;
                           // Test names may not contain '-'. For example, "budget-summary" becomes
                           // "budget_summary".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(ConfigMerge, CashflowColoursAreCopiedIntoTheDefaultObjects) {
  auto base = Config::makeDefault();
  // `base` is a separate default tree from the overlay's. Its cashflow light object is captured so
  // that merging `overlay.host` into it a second time can be checked for identity.
  const auto light = base->componentSpecific->cashflow->theme->light;
  Overlay overlay([](Json& d) {
    d["component-specific"]["cashflow"]["theme"]["light"] = {{"expense", "#000000"}, {"income", "#FFFFFF"}};
    d["component-specific"]["cashflow"]["theme"]["dark"] = {{"expense", "#111111"}, {"income", "#222222"}};
  });
  base->merge(overlay.host);
  // The light theme object is unchanged while its colours now hold the host's values.
  EXPECT_EQ(base->componentSpecific->cashflow->theme->light, light);
  EXPECT_EQ(light->expense, "#000000");
  EXPECT_EQ(base->componentSpecific->cashflow->theme->dark->income, "#222222");
}

TEST(ConfigMerge, HostSegmentListReplacesTheDefaultListWhole) {
  // The two lists are shorter and longer than each other. In both cases the result equals the host
  // list exactly, with no elements kept from the default list.
  for (const std::vector<std::string>& segments :
       {std::vector<std::string>{"#1", "#2", "#3"}, std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}}) {
    // `segments` is captured by reference. That holds because the Overlay is built and used within
    // the same loop iteration.
    Overlay overlay([&](Json& d) {
      d["component-specific"]["category-spend-chart"]["theme"]["light"]["segment-colors"] = segments;
    });
    EXPECT_EQ(overlay.base->componentSpecific->categorySpendChart->theme->light->segmentColors, segments);
  }
}

TEST(ConfigMerge, OneTrendSectionLeavesTheOtherAtItsDefaults) {
  Overlay overlay([](Json& d) {
    // With brand-trend erased, that section keeps its default. Its bar padding of 7.5 below
    // differs from the 3 set on category-trend.
    d["component-specific"].erase("brand-trend");
    d["component-specific"]["category-trend"]["structure"]["bar-padding"] = 3;
  });
  const auto& cs = *overlay.base->componentSpecific;
  EXPECT_EQ(cs.categoryTrend->structure->barPadding, 3);
  EXPECT_EQ(cs.brandTrend->structure->barPadding, 7.5);
  // The two trend sections are separate objects, so editing one cannot leak into the other.
  EXPECT_NE(cs.brandTrend->structure, cs.categoryTrend->structure);
}

TEST(ConfigMerge, ReplacedTransactionDetailCarriesExactlyTheHostValues) {
  Overlay overlay([](Json& d) {
    d["component-specific"]["transaction-detail"]["theme"]["light"]["tag-bg"] = "#00FF00";
    // Both the theme and the structure of the replaced section must show the host's edited values.
    d["component-specific"]["transaction-detail"]["structure"]["max-tag-length"] = 20;
  });
  const auto& detail = *overlay.base->componentSpecific->transactionDetail;
  EXPECT_EQ(detail.theme->light->tagBg, "#00FF00");
  EXPECT_EQ(detail.structure->maxTagLength, 20);
}

TEST(ConfigMerge, HandBuiltRootWithoutAMergedSectionLeavesItOut) {
  const auto host = CS::defaultComponentSpecific();
  // `make_shared<CS>()` uses the plain initializer, which leaves `cashflow` null (see the test
  // below). Merging a field-by-field section into null leaves it null.
  auto bare = std::make_shared<CS>();
  bare->merge(host);
  EXPECT_EQ(bare->cashflow, nullptr);
  EXPECT_EQ(bare->expense, host->expense);  // replaced sections are simply taken
}

TEST(ConfigDefaults, EveryCallBuildsNewObjects) {
  const auto a = Config::makeDefault();
  const auto b = Config::makeDefault();
  // Changing `a` must not show in `b`, which proves `makeDefault` shares no objects between calls.
  a->global->structure->useNativeSwitch = true;
  EXPECT_FALSE(b->global->structure->useNativeSwitch);
  EXPECT_NE(a->global->palette->light, b->global->palette->light);
  // Even inside one tree, the light and dark palettes, the two trend sections, the two budget
  // sections and the cashflow themes are distinct objects.
  EXPECT_NE(a->global->palette->light, a->global->palette->dark);
  EXPECT_NE(a->componentSpecific->brandTrend, a->componentSpecific->categoryTrend);
  EXPECT_NE(a->componentSpecific->budgetSummary, a->componentSpecific->budgetForm);
  EXPECT_NE(a->componentSpecific->cashflow->theme->light, a->componentSpecific->cashflow->theme->dark);
}

TEST(ConfigDefaults, DefaultSectionsOfTheInitializerAreNewDefaults) {
  // The plain initializer fills some sections with fresh defaults, but leaves `cashflow` null.
  const CS bare;
  EXPECT_EQ(bare.cashflow, nullptr);
  ASSERT_NE(bare.brandTrend, nullptr);
  EXPECT_EQ(bare.brandTrend->structure->iconSize, 17);
  ASSERT_NE(bare.transactionDetail, nullptr);
  EXPECT_EQ(bare.transactionDetail->theme->dark->tagBg, "#63718");
  // Building a cashflow section from a structure alone still gives it a theme. Its dark income
  // colour is "#ffffff".
  const CS::VKCashflow cashflow(std::make_shared<CS::CashflowStructure>());
  EXPECT_EQ(cashflow.theme->dark->income, "#ffffff");
}

}  // namespace
}  // namespace vesk
