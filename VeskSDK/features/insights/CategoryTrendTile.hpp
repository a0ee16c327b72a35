#pragma once
// One row of the category trends' top list: the category's icon, name, number of transactions and the amount
// spent, as a card or a plain row after the global "use-cards" switch. It hands taps to its caller and reports
// nothing itself.
//
//   CategoryTrendTile(spend, config, credentials, true, [=] { stage(spend); }, viewModel->dates.get())
#include <functional>
#include <memory>
#include <optional>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/CategorySpend.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct CategoryTrendTile : platform::View<CategoryTrendTile> {
    CategoryTrendTile(CategorySpend model, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                      bool previewContentOnTap, std::function<void()> onTap, std::optional<Period> dateFilter)
        : credentials(std::move(credentials)),
          model(std::move(model)),
          config(std::move(config)),
          previewContentOnTap(previewContentOnTap),
          onTap(std::move(onTap)),
          previewDateFilter(std::move(dateFilter)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    VeskAuthCredentials credentials;
    CategorySpend model;
    std::shared_ptr<Config> config;
    bool previewContentOnTap;  // keeps the row enabled without `onTap`
    std::function<void()> onTap;
    std::optional<Period> previewDateFilter;

    bool isEnabled() const { return onTap || previewContentOnTap; }
    platform::AnyView buildContent() const;
    platform::AnyView body() const;
};

}  // namespace vesk
