// Feeds arbitrary bytes to the VeskConfig asset loader: whatever the bytes, the load either gives a complete
// configuration or nothing, and never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "VeskSDK/config/ConfigAsset.hpp"
#include "platform/runtime/Console.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Console::setSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto config = vesk::config::overlayConfigAsset(bytes);
  if (config) {
    // A loaded configuration is always complete: every accessor must answer.
    if (!config->palette(platform::ColorScheme::dark) || !config->txDetailColors(platform::ColorScheme::light) ||
        !config->componentSpecific->transactionList) {
      std::abort();
    }
    (void)config->categorySpendChartColors(platform::ColorScheme::dark);
    (void)config->global->assets->getFilter();
  }
  return 0;
}
