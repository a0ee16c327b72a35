#pragma once
// The transaction list's preview sheet: the embedded detail screen of the row the customer tapped. It leaves
// the list alone: each successful change in the detail screen stages the edited copy and the row's position
// (the last one wins), and the list puts it into its row once the sheet has gone away.
//
// The list screen builds it as the content of its item sheet, from its own state:
//
//   TransactionPreview(meta, config, credentials, transactionStagedForPreview.binding(),
//                      transactionUpdateIndex.binding(), stagedTransactionUpdate.binding())
//
// Its modal events go out under the list's page id "transaction_list" and the name "transaction_detail", with
// the row's position as value.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/transactions/TransactionListViewModel.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TransactionPreview : platform::View<TransactionPreview>, VeskView<TransactionPreview> {
    TransactionPreview(TransactionPreviewMeta meta, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                       platform::Binding<std::optional<TransactionPreviewMeta>> transactionStagedForPreview,
                       platform::Binding<std::optional<std::int64_t>> transactionUpdateIndex,
                       platform::Binding<std::optional<VeskTransaction>> stagedTransactionUpdate);

    static constexpr const char* modalName = "transaction_detail";

    std::string viewId = "transaction_list";  // the list screen's page
    TransactionPreviewMeta meta;
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    platform::Binding<std::optional<TransactionPreviewMeta>> transactionStagedForPreview;
    platform::Binding<std::optional<std::int64_t>> transactionUpdateIndex;
    platform::Binding<std::optional<VeskTransaction>> stagedTransactionUpdate;

    // The detail screen asked to close: the item cleared (the sheet goes), then the close-button event.
    void dismiss() const;
    // The detail screen saved a change: its transaction and the row's position staged for the list.
    void update(const VeskTransaction& transaction) const;

    platform::AnyView body() const;
};

}  // namespace vesk
