#pragma once
// The view model of an embedded chart, kept with the chart's place on screen and its period: a parent that
// rebuilds the chart with the same period keeps the loaded data (no new request, no placeholder flash, open sheets
// keep their lists); a new period makes a new view model, which starts its own load.
//
//   PeriodModelSlot<CategorySpendChartViewModel> slot;      // a field of the chart view
//   auto model = slot.model(credentials, period);           // in body()
#include <memory>
#include <optional>

#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "platform/ui/OwnedObject.hpp"

namespace vesk {

template <class VM>
class PeriodModelSlot {
public:
    // Made with VM::make(credentials, period, extra...) on first use and whenever the period differs from the
    // last one.
    template <class... Extra>
    std::shared_ptr<VM> model(const VeskAuthCredentials& credentials, const Period& period, Extra... extra) const {
        const std::shared_ptr<Slot>& slot = slot_.get();
        if (!slot->model || slot->period != period) {
            slot->model = VM::make(credentials, period, std::move(extra)...);
            slot->period = period;
        }
        return slot->model;
    }

private:
    struct Slot {
        std::optional<Period> period;
        std::shared_ptr<VM> model;
    };
    platform::OwnedObject<Slot> slot_{[] { return std::make_shared<Slot>(); }};
};

}  // namespace vesk
