/*
 * Actions and body of the category filter sheet. Option taps and Reset change only the staged set
 * behind `categoryFilters`; Apply passes that set to `onApply` as a vector and lowers
 * `showingFilters`; Close lowers it and keeps the set. body() lays out the search field and the
 * searched options through filterSheetLayout, and reports the modal under `modalName`.
 */
#include "VeskSDK/features/insights/TrendFilterSheet.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/controls/FilterSheetLayout.hpp"
#include "VeskSDK/ui/input/VeskSearchField.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

TrendFilterSheet::TrendFilterSheet(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                   std::string viewId, Read<std::vector<Category>> categories,
                                   platform::Binding<std::string> query, platform::Binding<bool> showingFilters,
                                   platform::Binding<std::set<std::string>> categoryFilters,
                                   CategoryOptionStyle optionStyle, std::optional<double> optionSpacing,
                                   OnApply onApply)
    : viewId(std::move(viewId)),
      config(std::move(config)),
      credentials(std::move(credentials)),
      categories(std::move(categories)),
      query(std::move(query)),
      showingFilters(std::move(showingFilters)),
      categoryFilters(std::move(categoryFilters)),
      optionStyle(std::move(optionStyle)),
      optionSpacing(optionSpacing),
      onApply(std::move(onApply)) {}

void TrendFilterSheet::toggleCategory(const std::string& id) const {
    std::set<std::string> staged = categoryFilters.get();
    // erase returns 0 when the id is absent, so a single call toggles: a chosen id is removed and
    // an unchosen one is added.
    if (!staged.erase(id)) staged.insert(id);
    categoryFilters.set(staged);
}

void TrendFilterSheet::apply() const {
    const std::set<std::string> staged = categoryFilters.get();
    // Taken from a std::set, the ids are handed over sorted and without duplicates.
    onApply(std::vector<std::string>(staged.begin(), staged.end()));
    // The sheet closes only after `onApply` returns.
    showingFilters.set(false);
}

// Reset empties only the staged set: nothing reaches `onApply`, and the screen's applied filter
// stays as it is until Apply.
void TrendFilterSheet::reset() const { categoryFilters.set({}); }

void TrendFilterSheet::close() const {
    // Close keeps the staged set, so reopening the sheet shows the same choices.
    showingFilters.set(false);
    reportModalTappedClose(modalName);
}

AnyView TrendFilterSheet::body() const {
    const TrendFilterSheet sheet = *this;
    AnyView search = VeskSearchField(config, std::nullopt, tr("vesk_sdk_str_search"),
                                     std::string("vesk_sdk_asset_search"), std::nullopt, query, std::nullopt, nullptr,
                                     nullptr, false, std::string("search"), pageMeta());
    // The picker list receives the loading placeholder, the failed look and the listed rows, and
    // builds the options from those rows.
    AnyView options = categoryPickerList(
        categories.placeholder(), failedLook(categories), shownRows(categories),
        [&](const std::vector<Category>& listed) {
            // Options are narrowed by the current search text, and the staged set marks which ones
            // are chosen.
            return categoryOptionList(searchedCategories(listed, query.get()), categoryFilters.get(),
                                      [sheet](const std::string& id) { sheet.toggleCategory(id); }, optionStyle,
                                      optionSpacing, config, *colorScheme, pageMeta());
        });
    return filterSheetLayout(
               config, *colorScheme, "vesk_sdk_str_filter_by_category", [sheet] { sheet.close(); },
               {search.padding(Edges::vertical, 10), options}, [sheet] { sheet.apply(); },
               [sheet] { sheet.reset(); }, pageMeta())
        .onAppear([sheet] { sheet.reportModalLaunched(modalName); })
        .onDisappear([sheet] { sheet.reportModalClosed(modalName); });
}

}  // namespace vesk
