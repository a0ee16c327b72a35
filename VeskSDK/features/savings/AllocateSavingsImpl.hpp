#pragma once
// The allocation of the customer's savings to the goals in progress, evenly or by percentage. Its close button
// calls `onDismiss`; a successful allocation calls `onSuccess` and then `onDismiss`; a failed one neither.
//
// Not built yet: an empty view with the screen's initializer, so the screens that present it are wired already.
#include <functional>
#include <memory>
#include <optional>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct AllocateSavingsImpl : platform::View<AllocateSavingsImpl> {
    AllocateSavingsImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool isEmbedded,
                        std::function<void()> onDismiss, std::function<void()> onSuccess,
                        std::optional<Period> dateFilter, PageMeta parentMeta)
        : config(std::move(config)), credentials(std::move(credentials)), isEmbedded(isEmbedded),
          onDismiss(std::move(onDismiss)), onSuccess(std::move(onSuccess)), dateFilter(std::move(dateFilter)),
          parentMeta(std::move(parentMeta)) {}

    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    bool isEmbedded;
    std::function<void()> onDismiss;
    std::function<void()> onSuccess;
    std::optional<Period> dateFilter;
    PageMeta parentMeta;

    platform::AnyView body() const;
};

}  // namespace vesk
