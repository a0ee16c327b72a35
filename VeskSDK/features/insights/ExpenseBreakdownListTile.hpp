#pragma once
// The row of the expense breakdown list: one category's icon, name, transaction count and amount spent, in the
// insight rows' shared shape (TileRow) with the breakdown's details: no row padding, a hairline above the count,
// and at the row's end (cards) the amount in the body font, red for a spending.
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

struct ExpenseBreakdownListTile : platform::View<ExpenseBreakdownListTile> {
    ExpenseBreakdownListTile(CategorySpend model, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                             bool previewContentOnTap, std::function<void()> onTap,
                             std::optional<Period> dateFilter)
        : credentials(std::move(credentials)), model(std::move(model)), config(std::move(config)),
          previewContentOnTap(previewContentOnTap), onTap(std::move(onTap)), previewDateFilter(dateFilter) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    VeskAuthCredentials credentials;  // kept with the row; the row does not read it
    CategorySpend model;
    std::shared_ptr<Config> config;
    bool previewContentOnTap;
    std::function<void()> onTap;
    std::optional<Period> previewDateFilter;  // kept with the row; the row does not read it

    // Enabled with a tap handler, or without one while a preview keeps it tappable.
    bool isEnabled() const { return onTap || previewContentOnTap; }
    platform::AnyView buildContent() const;
    platform::AnyView body() const;
};

}  // namespace vesk
