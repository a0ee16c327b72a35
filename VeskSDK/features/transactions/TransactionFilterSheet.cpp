/*
 * Filter sheet for the transaction list. Category and tag choices are staged in bindings and
 * toggled by taps. Only `apply` copies them into the list view model's filters; it then starts a
 * reload and closes the sheet. `reset` clears the staged sets without applying them, and `close`
 * hides the sheet without touching them. The body is an accordion holding a searchable category
 * list and a flow of tag pills. Opening the sheet logs it and retries failed lookups.
 */
#include "VeskSDK/features/transactions/TransactionFilterSheet.hpp"

#include "VeskSDK/ui/foundation/Shimmer.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/FilterAccordion.hpp"
#include "VeskSDK/ui/controls/CategoryOptions.hpp"
#include "VeskSDK/ui/controls/FilterSheetLayout.hpp"
#include "VeskSDK/ui/controls/VeskTag.hpp"
#include "VeskSDK/ui/foundation/FlowLayout.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/input/VeskSearchField.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

platform::Task<void> runReload(std::shared_ptr<TransactionListViewModel> viewModel) {
    // Moves to the main thread before awaiting the list read.
    co_await platform::onMain();
    co_await viewModel->getTransactionData(false);
}

}  // namespace

TransactionFilterSheet::TransactionFilterSheet(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                               std::shared_ptr<TransactionListViewModel> viewModel,
                                               platform::Binding<std::string> query,
                                               platform::Binding<bool> showingFilters,
                                               platform::Binding<std::set<std::string>> categoryFilters,
                                               platform::Binding<std::set<std::string>> tagFilters)
    : config(std::move(config)),
      credentials(std::move(credentials)),
      viewModel(std::move(viewModel)),
      query(std::move(query)),
      showingFilters(std::move(showingFilters)),
      categoryFilters(std::move(categoryFilters)),
      tagFilters(std::move(tagFilters)) {}

// ------------------------------------------------------------------------------------------ actions

namespace {
void toggle(const platform::Binding<std::set<std::string>>& set, const std::string& value) {
    std::set<std::string> staged = set.get();
    // `erase` returns 0 when the value is absent, and then it is inserted: toggling "a" in {"a"}
    // gives {}, and toggling "b" gives {"a","b"}.
    if (!staged.erase(value)) staged.insert(value);
    // The whole edited copy is written back through the binding.
    set.set(staged);
}
}  // namespace

void TransactionFilterSheet::toggleCategory(const std::string& id) const { toggle(categoryFilters, id); }

void TransactionFilterSheet::toggleTag(const std::string& id) const { toggle(tagFilters, id); }

void TransactionFilterSheet::apply() const {
    const std::set<std::string> categories = categoryFilters.get();
    const std::set<std::string> tags = tagFilters.get();
    // The sets give the vectors in sorted order without duplicates.
    viewModel->transactionListCategoryFilter = std::vector<std::string>(categories.begin(), categories.end());
    viewModel->transactionListTagFilter = std::vector<std::string>(tags.begin(), tags.end());
    // The reload is detached, so the sheet closes without waiting for it.
    runReload(viewModel.object()).detach();
    showingFilters.set(false);
}

void TransactionFilterSheet::reset() const {
    // Only the staged sets are cleared; the list's filters and the sheet's visibility stay as they
    // are.
    categoryFilters.set({});
    tagFilters.set({});
}

void TransactionFilterSheet::close() const {
    showingFilters.set(false);
    // The staged choices stay as they were.
    reportModalTappedClose(modalName);
}

// ------------------------------------------------------------------------------------------ views

AnyView TransactionFilterSheet::categoryFilter() const {
    // A copy of the sheet is captured by value, so tap closures do not refer to this call's
    // `this`.
    const TransactionFilterSheet sheet = *this;
    AnyView search = VeskSearchField(config, std::nullopt, tr("vesk_sdk_str_search"),
                                     std::string("vesk_sdk_asset_search"), std::nullopt, query, std::nullopt, nullptr,
                                     nullptr, false, std::string("category_search"), pageMeta());
    AnyView options = categoryPickerList(
        viewModel->categories->placeholder(), failedLook(*viewModel->categories), viewModel->shownCategories(),
        [&](const std::vector<Category>& categories) {
            // Categories are filtered by the query as it stands when the list is built.
            return categoryOptionList(searchedCategories(categories, query.get()), categoryFilters.get(),
                                      [sheet](const std::string& id) { sheet.toggleCategory(id); },
                                      CategoryOptionStyle::standard(*config), 0, config, *colorScheme, pageMeta());
        });
    return platform::VStack({search.padding(Edges::bottom, 10), options});
}

AnyView TransactionFilterSheet::lookupPlaceholder() const {
    return platform::Text(tr("vesk_sdk_str_no_tags_yet")).font(config->body()).overlay(RedactedTextMask());
}

AnyView TransactionFilterSheet::tagFilter() const {
    // "No tags yet" is an answer: before one (loading, or failed) the loading look.
    if (viewModel->tags->placeholder()) return loadingPlaceholder(lookupPlaceholder(), failedLook(*viewModel->tags));
    const std::vector<std::string>& tags = viewModel->shownTags();
    // An answered empty list shows the same text without the mask.
    if (tags.empty()) return platform::Text(tr("vesk_sdk_str_no_tags_yet")).font(config->body());
    // The selection is read once and shared by every pill.
    const std::set<std::string> selected = tagFilters.get();
    const TransactionFilterSheet sheet = *this;
    FlowLayout pills(
        tags, 4, [](const std::string& tag) { return tag; },
        [&](const std::string& tag) {
            return VeskTag(tag, [sheet, tag] { sheet.toggleTag(tag); }, config, false, selected.contains(tag));
        });
    return logScroll(platform::ScrollView(pills), "filter_tag_list", pageMeta());
}

AnyView TransactionFilterSheet::body() const {
    const TransactionFilterSheet sheet = *this;
    AnyView accordion = FilterAccordion(
        config, "vesk_sdk_str_filter_by_category", [sheet] { return sheet.categoryFilter(); },
        "vesk_sdk_str_filter_by_tag", [sheet] { return sheet.tagFilter(); });
    return filterSheetLayout(
               config, *colorScheme, "vesk_sdk_str_filters", [sheet] { sheet.close(); }, {accordion},
               [sheet] { sheet.apply(); }, [sheet] { sheet.reset(); }, pageMeta())
        .onAppear([sheet] {
            sheet.reportModalLaunched(modalName);
            // A lookup that failed is asked for again each time the sheet opens.
            sheet.viewModel.object()->retryFailedLookups();
        })
        .onDisappear([sheet] { sheet.reportModalClosed(modalName); });
}

}  // namespace vesk
