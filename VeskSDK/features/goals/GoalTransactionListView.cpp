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
#include "platform/ui/LazyStack.hpp"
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

namespace {

// The goal the read shows, read where it is held: none before any answer.
const std::optional<Goal>& shownGoalOf(const GoalDetailViewModel& model) {
    static const std::optional<Goal> none;
    const auto& shown = model.goal->shown();
    return shown ? *shown : none;
}

}  // namespace

std::vector<Transfer> GoalTransactionListView::transfers() const {
    return goalTransfers(shownGoalOf(*viewModel), searchQuery.get(), sortVariable.get(), sortDirection.get());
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

AnyView GoalTransactionListView::rows() const {
    // Rows are keyed by their place in the goal's own list: a transfer carries no identity of its own, and a row
    // keyed by where the search and the order put it would hand its state to another transfer.
    enum class Kind { transfer, divider, placeholder };
    struct Item {
        Kind kind;
        std::size_t index;  // the transfer's place in the goal's list; else the row's place in the list shown
    };
    std::vector<Item> items;
    const std::optional<Goal>& goal = shownGoalOf(*viewModel);
    if (!goal && viewModel->goal->inLoadingLook()) {
        // No goal read yet (or its read failed): placeholder rows, never an empty list.
        for (std::size_t row = 0; row < std::size_t(placeholderRows); ++row) {
            if (row > 0) items.push_back({Kind::divider, row});
            items.push_back({Kind::placeholder, row});
        }
    }
    const std::vector<std::size_t> order =
        goalTransferOrder(goal, searchQuery.get(), sortVariable.get(), sortDirection.get());
    for (std::size_t row = 0; row < order.size(); ++row) {
        if (row > 0) items.push_back({Kind::divider, row});
        items.push_back({Kind::transfer, order[row]});
    }
    const auto key = [](const Item& item) -> platform::ViewID {
        switch (item.kind) {
            case Kind::transfer: return static_cast<std::int64_t>(item.index);
            case Kind::divider: return "divider " + std::to_string(item.index);
            case Kind::placeholder: return "placeholder " + std::to_string(item.index);
        }
        return {};
    };
    // Rows read the goal as they are built, never a copy of its transfers made here: a keystroke in the search costs
    // the order of the transfers and the rows in sight.
    const auto row = [model = viewModel.wrappedValue(), config = config, meta = pageMeta(),
                      failed = failedLook(*viewModel->goal)](const Item& item) -> AnyView {
        if (item.kind == Kind::divider) return AnyView(platform::Divider()).padding(platform::Edges::horizontal, 20);
        if (item.kind == Kind::placeholder) {
            const Transfer placeholder{.type = "goals", .amount = 100, .timestamp = "2024-01-01T00:00:00.000000Z"};
            return loadingPlaceholder(GoalTxTile(placeholder, config), failed).padding(platform::Edges::horizontal, 20);
        }
        const std::optional<Goal>& shown = shownGoalOf(*model);
        // The goal may have been read again between listing the rows and building this one.
        if (!shown || !shown->transfers || item.index >= shown->transfers->size()) return platform::EmptyView();
        const Transfer& transfer = (*shown->transfers)[item.index];
        return logTap(GoalTxTile(transfer, config), "goal_transaction_tile", meta, false, transfer.type.value_or(""))
            .padding(platform::Edges::horizontal, 20);
    };
    return platform::LazyVStack(platform::HorizontalAlignment::center, std::nullopt, items, key, row);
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
    parts.push_back(logScroll(platform::ScrollView(rows()), std::nullopt, pageMeta()));
    return announcingFailedLoads(platform::VStack(platform::HorizontalAlignment::center, std::nullopt, std::move(parts)),
                                 *viewModel->failedLoads, loadFailed, config);
}

}  // namespace vesk
