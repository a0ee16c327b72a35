#pragma once
// The analytics protocol of screens, as a mix-in: a screen stores `viewId` (its fixed id) and `credentials`,
// and reports under its own id with an empty context.
//
//   struct GoalsImpl : platform::View<GoalsImpl>, VeskView<GoalsImpl> {
//       std::string viewId = "goals";
//       VeskAuthCredentials credentials;
//   };
#include <string>
#include <string_view>

#include "VeskSDK/ui/foundation/VeskComponent.hpp"

namespace vesk {

template <class Self>
class VeskView : public detail::ModalAndSwitchReports<Self> {
public:
    std::string reporterId() const { return self().viewId; }
    AnalyticsEvent buildEvent(std::string_view event, const AnalyticsValue& value = {}) const {
        return makeEvent(std::string(event), reporterId(), "", value);
    }
    void reportInit() const { reportEvent(buildEvent(reporterId() + "_initialized")); }
    void reportDestroy() const { reportEvent(buildEvent(reporterId() + "_destroyed")); }

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

// Popups attached to a page: `parentMeta` and the optional `viewLabel` name them; their id is
// "<page>_[<label>_]modal".
template <class Self>
class VeskModalViewModifier {
public:
    std::string viewLabelComp() const { return self().viewLabel ? *self().viewLabel + "_" : std::string(); }
    std::string viewId() const { return modalId(self().parentMeta.viewId, self().viewLabel); }
    AnalyticsEvent buildEvent(std::string_view event, const AnalyticsValue& value = {}) const {
        return makeEvent(std::string(event), viewId(), self().parentMeta.viewId, value);
    }
    void report(std::string_view event, const AnalyticsValue& value = {}) const { reportEvent(buildEvent(event, value)); }
    void reportLaunched() const { report(viewId() + "_launched"); }
    void reportClosed() const { report(viewId() + "_closed"); }
    void reportTappedClose() const { report(viewId() + "_close_button_tapped"); }
    void reportTappedBackdrop() const { report(viewId() + "_backdrop_tapped"); }

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

}  // namespace vesk
