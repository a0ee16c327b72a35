#pragma once
// The title-and-close line at the top of the kit's sheets: the localized title in the h0 font across the whole
// width, centred, with the close button over its trailing edge.
//
//   TransactionSheetHeader(config, "vesk_sdk_str_filters", [=] { close(); })
//   TransactionSheetHeader(config, "vesk_sdk_str_allocate_your_savings", close, {.titleClearOfClose = true})
#include <functional>
#include <memory>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The two ways the sheets lay out their header.
struct SheetHeaderLook {
    // The title kept `clearOfCloseInset` points clear of both sides, its lines centred and in the palette's
    // foreground colour: a long title wraps instead of running under the close button. Otherwise the title spans
    // the whole width in the colour it inherits.
    bool titleClearOfClose = false;
    // Around the close button's icon, on every side.
    double closePadding = 8;

    static constexpr double clearOfCloseInset = 35;
};

struct TransactionSheetHeader : platform::View<TransactionSheetHeader> {
    TransactionSheetHeader(std::shared_ptr<Config> config, std::string title, std::function<void()> onClose,
                           SheetHeaderLook look = {})
        : config(std::move(config)), title(std::move(title)), onClose(std::move(onClose)), look(look) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::string title;  // a localization key
    std::function<void()> onClose;  // none: no close button
    SheetHeaderLook look;

    platform::AnyView body() const;
};

}  // namespace vesk
