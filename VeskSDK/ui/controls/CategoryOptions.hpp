#pragma once
// The category options of the kit's filter sheets (transaction list, category trends, brand trends): which
// categories a search text offers, in which order, and the check-box row of one option. Each sheet keeps its own
// staged set; these pieces only read it and hand taps back.
//
//   categoryOptionList(searchedCategories(model->categories, query.get()), staged.get(),
//                      [=](const std::string& id) { toggleCategory(id); }, CategoryOptionStyle::compact(*config),
//                      0, config, colorScheme, pageMeta)
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// Offered for `query` (as typed, not trimmed): every category for an empty query, else those whose lower-cased
// name contains the lower-cased query, and always the one whose id is "19"; in the order given.
std::vector<Category> searchedCategories(const std::vector<Category>& categories, const std::string& query);

// Stable ascending order of the id read as a decimal integer (an optional sign, then digits); an id that is not
// one, or lies outside 64 bits, counts as 0.
std::vector<Category> sortedOptions(std::vector<Category> options);

// How a sheet draws its option rows.
struct CategoryOptionStyle {
    double boxSide = 20;
    // Gap after the check box and after the icon; absent: the row's default spacing.
    std::optional<double> gap = 12;
    platform::Font font;

    // The transaction list's and brand trends' rows: 20 pt box, 12 pt gaps, body font.
    static CategoryOptionStyle standard(const Config& config) { return {20, 12, config.body()}; }
    // The category trends' rows: 22.8 pt box, default gaps, the custom text font at 13.
    static CategoryOptionStyle compact(const Config& config) { return {22.8, std::nullopt, config.textCustom(13)}; }
};

// One option: a check box ("checkmark.square.fill" in the palette's secondary colour when selected, "square"
// in grey otherwise), the category icon and the name; a tap calls `onTap` with the id and reports
// "<page>_category_filter_option_tapped" with the name. Padded 10 above and below.
platform::AnyView categoryPickerTile(const Category& option, std::function<void(const std::string&)> onTap,
                                     bool isPresent, const CategoryOptionStyle& style, std::shared_ptr<Config> config,
                                     platform::ColorScheme colorScheme, const PageMeta& pageMeta);

// The options sorted by `sortedOptions`, one row each, in a vertical scroll view whose drags report
// "<page>_filter_category_list_scrolled". `spacing` absent: the stack's default.
platform::AnyView categoryOptionList(const std::vector<Category>& options, const std::set<std::string>& selected,
                                     std::function<void(const std::string&)> onTap, const CategoryOptionStyle& style,
                                     std::optional<double> spacing, std::shared_ptr<Config> config,
                                     platform::ColorScheme colorScheme, const PageMeta& pageMeta);

// A picker's list of categories: `list` of the categories `shown`, or, while they were never read (`unread`), of
// sample categories under the loading look (standing still once their read `failed`): never a bare empty list.
platform::AnyView categoryPickerList(bool unread, bool failed, const std::vector<Category>& shown,
                                     const std::function<platform::AnyView(const std::vector<Category>&)>& list);

}  // namespace vesk
