#pragma once
// The header of the transaction list's filter and trend sheets: the localized title in the h0 font across the
// whole width, centred, with the close button over its trailing edge.
//
//   TransactionSheetHeader(config, "vesk_sdk_str_filters", [=] { close(); })
#include <functional>
#include <memory>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TransactionSheetHeader : platform::View<TransactionSheetHeader> {
    TransactionSheetHeader(std::shared_ptr<Config> config, std::string title, std::function<void()> onClose)
        : config(std::move(config)), title(std::move(title)), onClose(std::move(onClose)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::string title;  // a localization key
    std::function<void()> onClose;  // none: no close button
    // Kept clear on both sides of the title, lines centred: a long title stays out from under the close button.
    double titleInset = 0;

    platform::AnyView body() const;
};

}  // namespace vesk
