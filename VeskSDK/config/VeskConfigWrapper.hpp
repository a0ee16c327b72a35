#pragma once
// Carries one public `VeskConfig` record through keyed archiving, as the record's JSON under the one key
// "veskConfigData". Archived under its module-qualified class name. Hosts reach it only through archives.

#include <memory>
#include <string_view>

#include "VeskSDK/config/VeskConfig.hpp"
#include "platform/foundation/KeyedArchiver.hpp"
#include "platform/foundation/KeyedUnarchiver.hpp"

namespace vesk {

class VeskConfigWrapper final {
 public:
  static constexpr std::string_view className = "VeskSDK.VeskConfigWrapper";
  static constexpr bool supportsSecureCoding = false;

  // Kit side.
  explicit VeskConfigWrapper(VeskConfig veskConfig) : veskConfig(std::move(veskConfig)) {}
  VeskConfig veskConfig;

  // Host side. A restore without "veskConfigData" fails silently; data that is not the JSON of a VeskConfig fails
  // and reports one data-validation error to the host's error logger.
  static std::shared_ptr<VeskConfigWrapper> initWithCoder(platform::KeyedUnarchiver& coder);
  // False, with one data-validation error reported and nothing written, when the record cannot be encoded (a
  // non-finite number): an archive that could never be restored is not reported as written.
  [[nodiscard]] bool encodeWithCoder(platform::KeyedArchiver& coder) const;
};

}  // namespace vesk
