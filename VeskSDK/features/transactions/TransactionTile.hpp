#pragma once
// The row of one transaction: leading brand logo (or category icon), name and amount, then the date and an
// optional trailing piece (the rounded-up savings amount or the category chip), and a small report icon while the
// transaction carries a review status. Stateless: everything follows from its fields, the configuration and the
// colour scheme. It makes no requests and reports no analytics of its own.
#include <functional>
#include <memory>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TransactionTile : platform::View<TransactionTile> {
    TransactionTile(VeskTransaction model, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                    bool previewContentOnTap, bool showSavings, bool showRed, std::function<void()> onTap,
                    std::function<void(VeskTransaction)> onUpdate, bool redacted);

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    VeskTransaction model;
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;  // kept for the screens that pass it; the row does not read it
    bool previewContentOnTap;
    std::function<void()> onTap;
    std::function<void(VeskTransaction)> onUpdate;  // kept; the row never calls it
    bool showSavings;
    bool showRed;
    bool redacted;

    // Derived, per draw
    bool hasLogo() const;
    double iconPadding() const;
    // The brand logo when there is one, else the category icon of the scheme.
    std::string url() const;
    std::string dateTimePiece() const;
    // Disabled exactly when there is nothing to do on a tap and no preview to keep it tappable for.
    bool isEnabled() const { return onTap || previewContentOnTap; }

    platform::AnyView body() const;

private:
    platform::AnyView leadingImage() const;
    platform::AnyView firstLine() const;
    platform::AnyView secondLine() const;
    platform::AnyView trailingPiece() const;
    platform::AnyView masked(platform::AnyView piece) const;
};

// A sample row of a list whose read has nothing to show yet: it shimmers while the read is on its way and stands
// still once it `failed`; its figures are masked either way and it takes no taps.
platform::AnyView placeholderTransactionTile(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                             bool failed);

}  // namespace vesk
