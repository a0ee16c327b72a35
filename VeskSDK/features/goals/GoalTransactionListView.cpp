#include "VeskSDK/features/goals/GoalTransactionListView.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goals/GoalTransfers.hpp"
#include "VeskSDK/features/goals/GoalTxTile.hpp"
#include "VeskSDK/ui/controls/SortButton.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/input/VeskSearchField.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;

GoalTransactionListView::GoalTransactionListView(std::int64_t modelId, std::shared_ptr<Config> config,
                                                 VeskAuthCredentials credentials, bool isEmbedded,
                                                 std::function<void()> onDismiss, PageMeta parentMeta)
    : parentMeta(std::move(parentMeta)),
      viewModel([modelId, credentials] { return GoalDetailViewModel::make(modelId, credentials); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      modelId(modelId),
      isEmbedded(isEmbedded),
      onDismiss(std::move(onDismiss)) {}

std::vector<Transfer> GoalTransactionListView::transfers() const {
    return goalTransfers(viewModel->shownGoal(), searchQuery.get(), sortVariable.get(), sortDirection.get());
}

void GoalTransactionListView::sortTapped(const std::string& key, bool ascending) const {
    sortVariable.set(key);
    sortDirection.set(ascending ? "" : "-");
}

std::optional<bool> GoalTransactionListView::sortState(const std::string& key) const {
    if (sortVariable.get() != key) return std::nullopt;
    return sortDirection.get().empty();
}

AnyView GoalTransactionListView::header() const {
    const GoalTransactionListView list = *this;
    const auto sortButton = [&](const char* label, std::string key) {
        return SortButton(tr(label), sortState(key), [list, key](bool ascending) { list.sortTapped(key, ascending); },
                          config, key, pageMeta());
    };
    return platform::VStack(
               platform::HorizontalAlignment::leading, std::nullopt,
               {platform::Text(tr("vesk_sdk_str_transactions")).font(config->h0()),
                VeskSearchField(config, std::nullopt, tr("vesk_sdk_str_search"), "vesk_sdk_asset_search", std::nullopt,
                                searchQuery.binding(), std::nullopt, nullptr, nullptr, false, "search", pageMeta())
                    .padding(platform::Edges::vertical, 10),
                platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                                 {sortButton("vesk_sdk_str_date", "date"),
                                  AnyView(sortButton("vesk_sdk_str_amount", "amount")).padding(platform::Edges::leading, 20),
                                  platform::Spacer()})})
        .padding(platform::Edges::horizontal, 20)
        .padding(platform::Edges::bottom, 12);
}

AnyView GoalTransactionListView::body() const {
    std::vector<AnyView> parts;
    if (isEmbedded) {
        const std::function<void()> close = onDismiss;
        parts.push_back(platform::HStack({platform::Spacer(),
                                          popupCloseButton(*config, *colorScheme, [close] {
                                              if (close) close();
                                          }).disabled(!close)})
                            .padding(platform::Edges::horizontal)
                            .padding(platform::Edges::top));
    }
    parts.push_back(header());
    // Rows are keyed by their place in the goal's own list: a transfer carries no identity of its own, and a row
    // keyed by where the search and the order put it would hand its state to another transfer.
    struct Keyed {
        platform::ViewID key;
        AnyView view;
    };
    std::vector<Keyed> items;
    const std::optional<Goal> goal = viewModel->shownGoal();
    if (!goal && viewModel->goal->inLoadingLook()) {
        // No goal read yet (or its read failed): placeholder rows, never an empty list.
        for (int row = 0; row < placeholderRows; ++row) {
            if (row > 0)
                items.push_back({"divider " + std::to_string(row),
                                 AnyView(platform::Divider()).padding(platform::Edges::horizontal, 20)});
            const Transfer placeholder{.type = "goals", .amount = 100, .timestamp = "2024-01-01T00:00:00.000000Z"};
            items.push_back({"placeholder " + std::to_string(row), loadingPlaceholder(GoalTxTile(placeholder, config),
                                                                                 failedLook(*viewModel->goal))
                                                                       .padding(platform::Edges::horizontal, 20)});
        }
    }
    const std::vector<std::size_t> order =
        goalTransferOrder(goal, searchQuery.get(), sortVariable.get(), sortDirection.get());
    for (std::size_t row = 0; row < order.size(); ++row) {
        const Transfer& transfer = (*goal->transfers)[order[row]];
        if (row > 0)
            items.push_back({"divider " + std::to_string(row),
                             AnyView(platform::Divider()).padding(platform::Edges::horizontal, 20)});
        items.push_back({static_cast<std::int64_t>(order[row]),
                         logTap(GoalTxTile(transfer, config), "goal_transaction_tile", pageMeta(), false,
                                transfer.type.value_or(""))
                             .padding(platform::Edges::horizontal, 20)});
    }
    AnyView rows = platform::ForEach(items, [](const Keyed& item) { return item.key; },
                                     [](const Keyed& item) { return item.view; });
    parts.push_back(logScroll(platform::ScrollView(platform::VStack(platform::HorizontalAlignment::center,
                                                                    std::nullopt, {std::move(rows)})),
                              std::nullopt, pageMeta()));
    return announcingFailedLoads(platform::VStack(platform::HorizontalAlignment::center, std::nullopt, std::move(parts)),
                                 *viewModel->failedLoads, loadFailed, config);
}

}  // namespace vesk
