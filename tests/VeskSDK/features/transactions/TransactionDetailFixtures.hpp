#pragma once
// The transaction detail screen as a window shows it: the copy the window bound holds the live screen state and
// view model, so tests reach them through `live` once the screen has rendered.
#include <memory>
#include <optional>

#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"

namespace vesk::testing {

struct BoundDetailScreen : platform::View<BoundDetailScreen> {
    BoundDetailScreen(TransactionDetailViewImpl screen, std::shared_ptr<std::optional<TransactionDetailViewImpl>> live)
        : screen(std::move(screen)), live(std::move(live)) {}
    TransactionDetailViewImpl screen;
    std::shared_ptr<std::optional<TransactionDetailViewImpl>> live;
    platform::AnyView body() const {
        *live = screen;
        return screen;
    }
};

}  // namespace vesk::testing
