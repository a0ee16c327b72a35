#pragma once
// The toasts through which the budget screens tell the customer of an outcome when the host has no notifier.
#include <memory>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "platform/ui/State.hpp"

namespace vesk {

// The toast of one outcome: 2 s, dismissed by a tap, lowering `flag` when it goes.
inline platform::AnyView outcomeToast(platform::AnyView content, const platform::State<bool>& flag, const char* key,
                                      bool isWarning, const std::shared_ptr<Config>& config) {
    return toast(std::move(content), flag.binding(), 2.0, true, 0,
                 [config, key, isWarning] { return AlertToast(tr(key), config, isWarning); });
}

}  // namespace vesk
