/*
 * Bridges the embedded detail screen to the list through three bindings. Closing clears the staged
 * preview item and reports the close button. A saved change writes the row index and then the
 * edited transaction. Appearing and disappearing report the modal's launch and close, with the row
 * index as value.
 */
#include "VeskSDK/features/transactions/TransactionPreview.hpp"

#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"

namespace vesk {

TransactionPreview::TransactionPreview(
    TransactionPreviewMeta meta, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
    platform::Binding<std::optional<TransactionPreviewMeta>> transactionStagedForPreview,
    platform::Binding<std::optional<std::int64_t>> transactionUpdateIndex,
    platform::Binding<std::optional<VeskTransaction>> stagedTransactionUpdate)
    : meta(std::move(meta)),
      config(std::move(config)),
      credentials(std::move(credentials)),
      transactionStagedForPreview(std::move(transactionStagedForPreview)),
      transactionUpdateIndex(std::move(transactionUpdateIndex)),
      stagedTransactionUpdate(std::move(stagedTransactionUpdate)) {}

void TransactionPreview::dismiss() const {
    transactionStagedForPreview.set(std::nullopt);
    reportModalTappedClose(modalName, std::to_string(meta.index));
}

void TransactionPreview::update(const VeskTransaction& transaction) const {
    // The index is written before the transaction, so when the staged transaction is set, the
    // position it belongs to is already in place.
    transactionUpdateIndex.set(meta.index);
    stagedTransactionUpdate.set(transaction);
}

platform::AnyView TransactionPreview::body() const {
    // The closures capture a copy of the whole preview and not `this`, because the view is a value
    // whose address need not outlive body.
    const TransactionPreview preview = *this;
    // The index text is made once and shared by the appear and disappear events.
    const std::string index = std::to_string(meta.index);
    return platform::AnyView(TransactionDetailViewImpl(
                                 std::to_string(meta.transaction.id), true, true, [preview] { preview.dismiss(); },
                                 [preview](VeskTransaction transaction) { preview.update(transaction); }, config,
                                 credentials))
        .onAppear([preview, index] { preview.reportModalLaunched(modalName, index); })
        .onDisappear([preview, index] { preview.reportModalClosed(modalName, index); });
}

}  // namespace vesk
