#pragma once
// One row of a brand list: the brand's logo, name, number of transactions and the amount spent, as a card or a
// plain row after the global "use-cards" switch. It hands taps to its caller and reports nothing itself; a row
// without `onTap` still takes taps and ignores them.
//
//   BrandTile(brand, config, credentials, false, [=] { stage(brand); }, viewModel->dates.get())
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BrandTile : platform::View<BrandTile> {
    BrandTile(BrandSpend model, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
              bool previewContentOnTap, std::function<void()> onTap, std::optional<Period> dateFilter)
        : credentials(std::move(credentials)),
          model(std::move(model)),
          config(std::move(config)),
          previewContentOnTap(previewContentOnTap),
          onTap(std::move(onTap)),
          previewDateFilter(std::move(dateFilter)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    VeskAuthCredentials credentials;
    BrandSpend model;
    std::shared_ptr<Config> config;
    bool previewContentOnTap;
    std::function<void()> onTap;
    std::optional<Period> previewDateFilter;

    // The logo's address: the media address and the logo path, or the empty text without a logo.
    std::string url() const;
    // A brand the back end could not name gets the miscellaneous picture while its logo is missing.
    std::string fallbackAsset() const;

    platform::AnyView buildContent() const;
    platform::AnyView body() const;
};

}  // namespace vesk
