// Loading the "VeskConfig" data asset, and finding image assets: the two places the tree meets the bundles.

#include <exception>
#include <string>
#include <utility>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/config/ConfigAsset.hpp"
#include "VeskSDK/core/KitBundle.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "platform/runtime/Console.hpp"
#include "platform/ui/AssetImage.hpp"

namespace vesk {

namespace {

constexpr std::string_view kAssetName = "VeskConfig";

std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// ================================================================================================ The asset

std::shared_ptr<Config> config::overlayConfigAsset(std::string_view bytes) {
  std::shared_ptr<Config> decoded;
  try {
    decoded = platform::decodeJson<std::shared_ptr<Config>>(bytes);
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    if (auto logger = VeskDelegates::shared().errorLogger.get()) {
      logger(VeskError::DataValidationError::make(tr("vesk_sdk_str_data_validation_failed"), failure));
    } else {
      // At the first start-up no logger can be registered yet; without this line a typo in the host's asset would
      // show only as default styling.
      platform::Console::print("VeskConfig: could not decode custom config; using default values: " +
                               describe(failure));
    }
    return nullptr;
  }
  auto config = Config::makeDefault();
  config->merge(decoded);
  return config;
}

std::shared_ptr<Config> Config::loadConfigFromJSONDataAsset() {
  std::optional<std::string> bytes;
  if (const auto main = platform::Bundle::main()) bytes = main->dataAsset(kAssetName);
  if (!bytes) {
    platform::Console::print("VeskConfig: could not find custom config; using default values");
    if (const auto own = resourceBundle()) bytes = own->dataAsset(kAssetName);
  }
  if (!bytes) return nullptr;
  return config::overlayConfigAsset(*bytes);
}

std::shared_ptr<Config> Config::clientConfig() {
  if (auto loaded = loadConfigFromJSONDataAsset()) return loaded;
  return makeDefault();
}

// ================================================================================================ Images

std::shared_ptr<const platform::Bundle> Config::resourceBundle() {
  if (auto own = kitBundle()) return own;
  return platform::Bundle::main();
}

std::optional<platform::ImageAsset> Config::findImageAsset(
    std::string_view name, const std::shared_ptr<const platform::Bundle>& alternativeBundle) {
  const auto main = platform::Bundle::main();
  if (main) {
    if (auto asset = main->imageAsset(name)) return asset;
  }
  if (alternativeBundle) {
    if (auto asset = alternativeBundle->imageAsset(name)) return asset;
  }
  if (main) {
    if (auto fallback = main->imageAsset("default")) return fallback;
  }
  // The kit ships its own "default" picture; a host without one still gets that rather than nothing.
  if (alternativeBundle) return alternativeBundle->imageAsset("default");
  return std::nullopt;
}

namespace {

// An SVG icon's picture at its own size is made at three pixels per point; where it is shown larger, or on a denser
// window, it is drawn again from its document.
constexpr double kSvgScale = 3;

// Views ask for their images on every build: each asset file is made once, off the main thread, and counted
// (platform::assetImage).
platform::Image imageOf(const std::optional<platform::ImageAsset>& asset) {
  if (asset) {
    if (auto image = platform::assetImage(*asset, kSvgScale)) return *image;
  }
  // Nothing decodable: leave the name to the window's image resolver.
  return platform::Image(std::string("default"));
}

}  // namespace

platform::Image Config::loadImage(std::string_view name,
                                  const std::shared_ptr<const platform::Bundle>& alternativeBundle) {
  return imageOf(findImageAsset(name, alternativeBundle));
}

platform::Image Config::loadKitImage(std::string_view name) {
  const auto own = resourceBundle();
  if (!own) return imageOf(std::nullopt);
  auto asset = own->imageAsset(name);
  return imageOf(asset ? asset : own->imageAsset("default"));
}

}  // namespace vesk
