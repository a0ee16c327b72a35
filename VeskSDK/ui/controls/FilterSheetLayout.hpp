#pragma once
// The frame of the kit's filter sheets: the titled header with its close button, the sheet's own options, then
// Apply and Reset at the bottom, in the palette's foreground colour.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// `titleKey` is localized; `options` stand between the header and the buttons, which report under the view
// labels "apply" and "reset".
platform::AnyView filterSheetLayout(std::shared_ptr<Config> config, platform::ColorScheme colorScheme,
                                    const std::string& titleKey, std::function<void()> onClose,
                                    std::vector<platform::AnyView> options, std::function<void()> onApply,
                                    std::function<void()> onReset, const PageMeta& pageMeta);

}  // namespace vesk
