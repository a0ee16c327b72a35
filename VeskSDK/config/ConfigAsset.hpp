#pragma once
// Internal: the decode-and-overlay step of loading the host's configuration asset, apart from the bundle lookup so
// the fuzzer and tests can feed it bytes directly.

#include <memory>
#include <string_view>

#include "VeskSDK/config/Config.hpp"

namespace vesk::config {

// The asset's bytes decoded and laid over a fresh default configuration. Nothing when they do not decode: the
// failure goes to the host's error logger as a data-validation error, or, when no logger is registered yet (the
// first start-up), to one console line naming what was wrong.
std::shared_ptr<Config> overlayConfigAsset(std::string_view bytes);

}  // namespace vesk::config
