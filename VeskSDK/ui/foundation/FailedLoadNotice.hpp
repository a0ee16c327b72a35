#pragma once
// How a screen tells the customer that a read failed: each new failure counted by its view model goes to the host's
// error notifier when one is installed, else raises the page's warning toast. The page's toast is the outermost
// announcer's (owned by its screen, as `shown`): a component embedded in a screen raises the screen's toast rather
// than showing a second one, so a page tells of its failed reads once. A sheet or cover is a page of its own.
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// `failedLoads` is the view model's counter of failed reads, as the screen read it for this body.
platform::AnyView announcingFailedLoads(platform::AnyView content, int failedLoads, platform::State<bool> shown,
                                        std::shared_ptr<Config> config);

}  // namespace vesk
