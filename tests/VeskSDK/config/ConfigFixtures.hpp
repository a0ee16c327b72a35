#pragma once
// Shared set-ups of the configuration tests: the default document as JSON (to derive host assets from), decoding,
// and a capturing error logger.

#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "platform/foundation/Json.hpp"

namespace vesk::testing {

// The built-in configuration written as a host asset would carry it.
inline platform::Json defaultDocument() { return platform::encodeJson(Config::makeDefault()); }

inline std::shared_ptr<Config> decodeConfig(const platform::Json& document) {
  return platform::JsonDecoder(document).decode<std::shared_ptr<Config>>();
}

inline platform::Json encode(const std::shared_ptr<Config>& config) { return platform::encodeJson(config); }

// Installs an error logger that records every error, and removes it afterwards.
class CapturingErrorLogger {
public:
  CapturingErrorLogger() {
    VeskDelegates::shared().errorLogger.set([this](std::shared_ptr<VeskError> error) { errors.push_back(error); });
  }
  ~CapturingErrorLogger() { VeskDelegates::shared().errorLogger.set({}); }
  CapturingErrorLogger(const CapturingErrorLogger&) = delete;
  CapturingErrorLogger& operator=(const CapturingErrorLogger&) = delete;

  std::vector<std::shared_ptr<VeskError>> errors;
};

}  // namespace vesk::testing
