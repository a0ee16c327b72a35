#pragma once
// The configuration tree every view of the kit reads: built from the built-in defaults at start-up, overlaid once
// with the host's "VeskConfig" data asset, then only read (on the main thread). One instance per entry object,
// shared by reference with every screen it builds.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VeskSDK/config/ConfigComponentSpecific.hpp"
#include "VeskSDK/config/ConfigGlobal.hpp"
#include "VeskSDK/config/ConfigNode.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/graphics/Color.hpp"
#include "platform/ui/graphics/Font.hpp"

namespace vesk {

class Config {
 public:
  using Global = config::Global;
  using ComponentSpecific = config::ComponentSpecific;

  // Identifies the document by name and version.
  struct Meta {
    std::string name;
    std::string version;

    static std::shared_ptr<Meta> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  Config(std::shared_ptr<Meta> meta, std::shared_ptr<Global> global,
         std::shared_ptr<ComponentSpecific> componentSpecific);

  std::shared_ptr<Meta> meta;
  std::shared_ptr<Global> global;
  std::shared_ptr<ComponentSpecific> componentSpecific;

  // ---------------------------------------------------------------------------------------------- Building and loading
  // The default configuration: meta "config" / "0.03", the default global and component sections (new objects).
  static std::shared_ptr<Config> makeDefault();

  // Start-up's last step: the host's "VeskConfig" data asset (else the kit's own) decoded and laid over a fresh
  // default configuration. Nothing when no bundle holds the asset or when it does not decode; a decoding failure
  // goes to the host's error logger as a data-validation error, or to the console when no logger is registered.
  static std::shared_ptr<Config> loadConfigFromJSONDataAsset();

  // The load above, or a new default configuration when it gives nothing. Loads again on every call.
  static std::shared_ptr<Config> clientConfig();

  // Overlays `other` in place: meta taken over, the two sections merged by their own rules. Null changes nothing.
  void merge(const std::shared_ptr<Config>& other);

  static std::shared_ptr<Config> decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  // ---------------------------------------------------------------------------------------------- Colour sets
  // The dark member when `scheme` is dark and the palette's "ignore-dark-mode" is off; the light member otherwise.
  // Each returns the tree's own object, not a copy.
  std::shared_ptr<Global::ColorTheme::Palette> palette(platform::ColorScheme scheme) const;
  std::shared_ptr<Global::TextFields::TextfieldColors> textfieldColors(platform::ColorScheme scheme) const;
  std::shared_ptr<Global::TextFields::TextfieldColors> searchfieldColors(platform::ColorScheme scheme) const;
  std::shared_ptr<Global::DateRangeButton::DateRangeColors> dateRangeColors(platform::ColorScheme scheme) const;
  std::shared_ptr<ComponentSpecific::CashflowColors> cashflowColors(platform::ColorScheme scheme) const;
  std::shared_ptr<ComponentSpecific::TransactionDetailColors> txDetailColors(platform::ColorScheme scheme) const;
  std::shared_ptr<ComponentSpecific::CategorySpendChartColors> categorySpendChartColorTheme(
      platform::ColorScheme scheme) const;
  // The segment colours of the chosen donut colour set, in order; an empty text gives the clear colour.
  std::vector<platform::Color> categorySpendChartColors(platform::ColorScheme scheme) const;

  // ---------------------------------------------------------------------------------------------- Named fonts
  // Custom fonts of the typography's families when the probed family is installed, system fonts otherwise.
  platform::Font h0() const;
  platform::Font h1() const;
  platform::Font h2() const;
  platform::Font body() const;
  platform::Font hint() const;
  platform::Font badge() const;
  platform::Font textCustom(std::int64_t size) const;
  platform::Font actionFont() const;
  platform::Font summaryValueFont() const;

  // ---------------------------------------------------------------------------------------------- Images
  // The image of an asset name: from the host application's main bundle when it has one, else from
  // `alternativeBundle` (callers pass `resourceBundle()`), else the image named "default" from the main bundle
  // (or, when the host has none, the kit's own "default").
  static platform::Image loadImage(std::string_view name,
                                   const std::shared_ptr<const platform::Bundle>& alternativeBundle);
  // The asset that lookup settles on; nothing when not even "default" exists.
  static std::optional<platform::ImageAsset> findImageAsset(
      std::string_view name, const std::shared_ptr<const platform::Bundle>& alternativeBundle);
  // The image of an asset name from the kit's own bundle (`resourceBundle()`) only: a host image of the same name
  // does not replace it. The kit's "default" when its bundle has no such image.
  static platform::Image loadKitImage(std::string_view name);
  // The kit's own bundle, or the host application's main bundle when the kit's cannot be found.
  static std::shared_ptr<const platform::Bundle> resourceBundle();

  // Answers whether the platform has a font of a family name (at size 12). Replaceable for tests; null restores
  // the platform's own probe.
  using FontProbe = std::function<bool(const std::string& family)>;
  static void setFontProbe(FontProbe probe);

 private:
  bool darkSelected(platform::ColorScheme scheme) const;
  // A font of the `face` style (at its own size unless one is given), if the `probed` style's family is installed.
  using StylePtr = std::shared_ptr<Global::Typography::Style> Global::Typography::*;
  platform::Font namedFont(StylePtr probed, StylePtr face, std::optional<double> size = std::nullopt) const;
};

}  // namespace vesk
