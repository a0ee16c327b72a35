#pragma once
// The tap reporting of the call-to-action and action buttons: a tap logger around the whole control whose label
// is the control id, so the page id appears twice in the event ("<page>_<page>[_<label>]_button_tapped"). Hosts
// match on these names, so the doubling stays.
#include <string>

#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"

namespace vesk {

inline platform::AnyView reportTapsAsControl(platform::AnyView control, std::string controlId, PageMeta parentMeta,
                                             bool disabled) {
    return logTap(std::move(control), std::move(controlId), std::move(parentMeta), disabled);
}

}  // namespace vesk
