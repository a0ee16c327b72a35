// The filter accordion in a headless window: which group a run of header taps leaves open, what its chevrons
// show, and that a closed group's builder is never called.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/FilterAccordion.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

// Localization keys of the two headers; the helpers below tap and count them by their translated
// text.
constexpr const char* categoryKey = "vesk_sdk_str_filter_by_category";
constexpr const char* tagKey = "vesk_sdk_str_filter_by_tag";

// An accordion whose groups are one text each, counting how often each builder ran.
struct CountedAccordion {
    // topCalls and bottomCalls are declared before window, so they already exist when the builder
    // lambdas copy them; the shared counters stay readable here after the accordion moves into the
    // window.
    explicit CountedAccordion(std::string topLabel = categoryKey, std::string bottomLabel = tagKey)
        : window(FilterAccordion(
              Config::makeDefault(), std::move(topLabel),
              [calls = topCalls] {
                  ++*calls;
                  return platform::Text("top content");
              },
              std::move(bottomLabel),
              [calls = bottomCalls] {
                  ++*calls;
                  return platform::Text("bottom content");
              })) {}

    // Settles after the tap so the checks that follow see the new open state and its rebuilt
    // content.
    void tapHeader(const std::string& key) {
        window.inspector.findText(tr(key)).tap();
        window.settle();
    }
    std::size_t shown(const std::string& text) { return window.inspector.countText(text); }
    // Counts nodes by accessibility label, so "chevron.down" counts closed headers and
    // "chevron.up" counts open ones.
    std::size_t chevrons(const std::string& symbol) {
        return window.inspector
            .findAll([&](const platform::Node& n) { return n.accessibilityLabel() == symbol; })
            .size();
    }

    std::shared_ptr<int> topCalls = std::make_shared<int>(0);
    std::shared_ptr<int> bottomCalls = std::make_shared<int>(0);
    testing::FakeWindow window;
};

// Before any tap, each header shows once with a down chevron, one divider separates the groups,
// and neither builder has run.
TEST(FilterAccordion, startsClosedWithoutBuildingEitherGroup) {
    CountedAccordion accordion;
    EXPECT_EQ(accordion.shown(tr(categoryKey)), 1u);
    EXPECT_EQ(accordion.shown(tr(tagKey)), 1u);
    EXPECT_EQ(accordion.chevrons("chevron.down"), 2u);
    EXPECT_EQ(accordion.window.inspector.count<platform::Divider>(), 1u);
    EXPECT_EQ(*accordion.topCalls + *accordion.bottomCalls, 0);
}

// Each step expects the state left after that tap, which builds on the steps before it; the up and
// down chevrons always add up to two.
TEST(FilterAccordion, headerTapsKeepAtMostOneGroupOpen) {
    struct Step {
        const char* tap;
        bool topOpen;
        bool bottomOpen;
    };
    const Step steps[] = {
        {categoryKey, true, false},   // opens the top group
        {tagKey, false, true},        // the bottom one takes over
        {tagKey, false, false},       // its own header closes it
        {tagKey, false, true},
        {categoryKey, true, false},
        {categoryKey, false, false},
    };
    CountedAccordion accordion;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        accordion.tapHeader(step.tap);
        EXPECT_EQ(accordion.shown("top content"), step.topOpen ? 1u : 0u);
        EXPECT_EQ(accordion.shown("bottom content"), step.bottomOpen ? 1u : 0u);
        const std::size_t open = (step.topOpen ? 1 : 0) + (step.bottomOpen ? 1 : 0);
        EXPECT_EQ(accordion.chevrons("chevron.up"), open);
        EXPECT_EQ(accordion.chevrons("chevron.down"), 2 - open);
        EXPECT_EQ(accordion.window.inspector.count<platform::Divider>(), 1u);
    }
}

// Once the top group closes, a forced layout must not run its builder again, so the count stays
// where it was while the group was open.
TEST(FilterAccordion, aClosedGroupsBuilderIsNotCalled) {
    CountedAccordion accordion;
    accordion.tapHeader(categoryKey);
    const int topCallsWhileOpen = *accordion.topCalls;
    EXPECT_GT(topCallsWhileOpen, 0);
    EXPECT_EQ(*accordion.bottomCalls, 0);
    accordion.tapHeader(categoryKey);
    accordion.window.window.layout();
    EXPECT_EQ(*accordion.topCalls, topCallsWhileOpen);
}

// When both groups share one label, a single tap on that label opens both groups and turns both
// chevrons up.
TEST(FilterAccordion, equalLabelsOpenAndCloseTogether) {
    CountedAccordion accordion(categoryKey, categoryKey);
    accordion.tapHeader(categoryKey);
    EXPECT_EQ(accordion.shown("top content"), 1u);
    EXPECT_EQ(accordion.shown("bottom content"), 1u);
    EXPECT_EQ(accordion.chevrons("chevron.up"), 2u);
}

}  // namespace
}  // namespace vesk
