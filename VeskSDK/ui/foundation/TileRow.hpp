#pragma once
// The shape the kit's insight rows share (category, brand and expense rows): a leading icon, a title line with
// the amount at its end, a count line under it; with the global "use-cards" switch on, the amount moves to the
// row's trailing end and the row becomes a card.
//
//   tileRow(config, tileContent(icon, name, count, amount, useCards), onTap, enabled)
#include <functional>
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The row's content, stretched to the full width, leading-aligned. `countLine` is padded by the caller.
platform::AnyView tileContent(platform::AnyView icon, platform::AnyView title, platform::AnyView countLine,
                              platform::AnyView amount, bool useCards);

// "use-cards" on: a VeskCard whose tap runs `onTap`; off: a plain button over the whole rectangle (spacers
// included). Either way disabled when `enabled` is false.
platform::AnyView tileRow(std::shared_ptr<Config> config, platform::AnyView content, std::function<void()> onTap,
                          bool enabled);

}  // namespace vesk
