#pragma once
// Two groups of filter controls, each under a tappable header, at most one of them open. Both start closed;
// tapping a closed group's header opens it (closing the other), tapping the open one's header closes it. A
// closed group's builder is never called, so an expensive group costs nothing until it is opened. Changes run
// under the toolkit's default animation.
//
//   FilterAccordion(config, "vesk_sdk_str_filter_by_category", [=] { return categoryFilter(); },
//                   "vesk_sdk_str_filter_by_tag", [=] { return tagFilter(); })
//
// The labels are localization keys: the headers show their localized texts, while the open group is told by
// the raw label (so two equal labels open and close together). The accordion reports no analytics.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

namespace detail {
// One group: a divider first for the bottom one, the header button, and the content while open.
platform::AnyView filterAccordionSection(const Config& config, const std::string& label, bool isOpen,
                                         bool withDivider, const std::function<platform::AnyView()>& content,
                                         std::function<void()> onHeaderTap);
platform::AnyView filterAccordionStack(platform::AnyView top, platform::AnyView bottom);
}  // namespace detail

template <class A, class B>
struct FilterAccordion : platform::View<FilterAccordion<A, B>> {
    FilterAccordion(std::shared_ptr<Config> config, std::string topLabel, std::function<A()> topGroup,
                    std::string bottomLabel, std::function<B()> bottomGroup)
        : config(std::move(config)), topGroup(std::move(topGroup)), bottomGroup(std::move(bottomGroup)),
          topLabel(std::move(topLabel)), bottomLabel(std::move(bottomLabel)) {}

    std::shared_ptr<Config> config;
    std::function<A()> topGroup;
    std::function<B()> bottomGroup;
    std::string topLabel;
    std::string bottomLabel;
    // The label of the open group; absent while both are closed.
    platform::State<std::optional<std::string>> activeTag{std::nullopt};

    platform::AnyView body() const {
        return detail::filterAccordionStack(topGroupContent(topGroup, topLabel),
                                            bottomGroupContent(bottomGroup, bottomLabel));
    }
    platform::AnyView topGroupContent(std::function<A()> group, std::string label) const {
        return section(std::move(group), std::move(label), false);
    }
    platform::AnyView bottomGroupContent(std::function<B()> group, std::string label) const {
        return section(std::move(group), std::move(label), true);
    }

private:
    template <class G>
    platform::AnyView section(std::function<G()> group, std::string label, bool withDivider) const {
        const bool isOpen = activeTag.get() == label;
        auto tag = activeTag;
        auto toggle = [tag, label, isOpen] { tag.set(isOpen ? std::nullopt : std::optional<std::string>(label)); };
        return detail::filterAccordionSection(
            *config, label, isOpen, withDivider, [group] { return platform::AnyView(group()); }, toggle);
    }
};

template <class F, class G>
FilterAccordion(std::shared_ptr<Config>, std::string, F, std::string, G)
    -> FilterAccordion<std::invoke_result_t<F>, std::invoke_result_t<G>>;

}  // namespace vesk
