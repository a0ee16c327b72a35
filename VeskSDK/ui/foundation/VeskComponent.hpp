#pragma once
// The analytics protocols of what sits inside a page, as mix-ins with their default operations:
//
//   struct GoalTypeImpl : platform::View<GoalTypeImpl>, VeskComponent<GoalTypeImpl> {
//       std::string viewId = "new_goal_type_phase";   // a component's own id
//       PageMeta parentMeta;                          // the page it sits on
//   };
//   struct SortButton : platform::View<SortButton>, VeskButtonView<SortButton> {
//       static constexpr std::string_view componentSlug = "_sort_button";
//       std::optional<std::string> viewLabel;         // id: page id + "_" + label + slug
//       PageMeta parentMeta;
//   };
#include <optional>
#include <string>
#include <string_view>

#include "VeskSDK/ui/foundation/AnalyticsEvent.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"

namespace vesk {

namespace detail {
// The sheet and switch reports screens and components share: "<own id>_<name>_<suffix>".
template <class Self>
class ModalAndSwitchReports {
public:
    void reportModalLaunched(std::string_view name, const AnalyticsValue& value = {}) const {
        send(name, "_modal_launched", value);
    }
    void reportModalClosed(std::string_view name, const AnalyticsValue& value = {}) const {
        send(name, "_modal_closed", value);
    }
    void reportModalTappedClose(std::string_view name, const AnalyticsValue& value = {}) const {
        send(name, "_modal_close_button_tapped", value);
    }
    void reportSwitchTapped(std::string_view name, const AnalyticsValue& value = {}) const {
        send(name, "_switch_tapped", value);
    }

private:
    void send(std::string_view name, std::string_view suffix, const AnalyticsValue& value) const {
        const auto& self = static_cast<const Self&>(*this);
        reportEvent(self.buildEvent(self.reporterId() + "_" + std::string(name) + std::string(suffix), value));
    }
};
}  // namespace detail

// An embedded component: reports under its own `viewId`, in the context of `parentMeta.viewId`.
template <class Self>
class VeskComponent : public detail::ModalAndSwitchReports<Self> {
public:
    std::string reporterId() const { return self().viewId; }
    AnalyticsEvent buildEvent(std::string_view event, const AnalyticsValue& value = {}) const {
        return makeEvent(std::string(event), reporterId(), self().parentMeta.viewId, value);
    }

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

// A control: its id is composed from the page id, its optional `viewLabel` and its type's `componentSlug`.
template <class Self>
class VeskChildComponent {
public:
    std::string resolvedViewLabel() const { return vesk::resolvedViewLabel(self().viewLabel); }
    std::string resolvedComponentSlug() const { return std::string(Self::componentSlug); }
    std::string viewId() const { return controlId(self().parentMeta.viewId, self().viewLabel, Self::componentSlug); }
    std::string reporterId() const { return viewId(); }
    AnalyticsEvent buildEvent(std::string_view event, const AnalyticsValue& value = {}) const {
        return makeEvent(std::string(event), viewId(), self().parentMeta.viewId, value);
    }

protected:
    // "<control id><suffix>" with the value, to the host's logger.
    void reportSuffix(std::string_view suffix, const AnalyticsValue& value = {}) const {
        reportEvent(buildEvent(viewId() + std::string(suffix), value));
    }

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

// Buttons, chips, tiles, sort and switch buttons.
template <class Self>
class VeskButtonView : public VeskChildComponent<Self> {
public:
    void reportTapped(const AnalyticsValue& value = {}) const { this->reportSuffix("_tapped", value); }
};
template <class Self>
using VeskTileView = VeskButtonView<Self>;
template <class Self>
using VeskActionButtonView = VeskButtonView<Self>;
template <class Self>
using VeskSortButtonView = VeskButtonView<Self>;
template <class Self>
using VeskChipButtonView = VeskButtonView<Self>;
template <class Self>
using VeskSwitchButtonView = VeskButtonView<Self>;

template <class Self>
class VeskDropdownView : public VeskButtonView<Self> {
public:
    void reportOptionTapped(const AnalyticsValue& value = {}) const { this->reportSuffix("_option_tapped", value); }
};

// Date pickers: the day values are the days as the control formats them ("d MMM, y").
template <class Self>
class VeskDatePickerView : public VeskChildComponent<Self> {
public:
    void reportTappedStartDay(const AnalyticsValue& day) const { this->reportSuffix("_start_day_tapped", day); }
    void reportTappedEndDay(const AnalyticsValue& day) const { this->reportSuffix("_end_day_tapped", day); }
    void reportTappedPicker() const { this->reportSuffix("_datepicker_button_tapped"); }
    void reportTappedDone() const { this->reportSuffix("_done_button_tapped"); }
};

template <class Self>
class VeskTextFieldView : public VeskChildComponent<Self> {
public:
    void reportFocus() const { this->reportSuffix("_focused"); }
    void reportLostFocus() const { this->reportSuffix("_lost_focus"); }
};

}  // namespace vesk
