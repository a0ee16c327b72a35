/*
 * Supplies the pieces of the category filter sheets. `searchedCategories` keeps the categories
 * whose lower-cased name contains the query, plus one fixed id. `sortedOptions` orders them by
 * their id read as a number. `categoryPickerTile` draws one row: a check box, an icon and a name
 * inside a button whose tap is logged and passed on with the id. `categoryOptionList` stacks these
 * rows in a logged scroll view. `categoryPickerList` shows mock categories under a loading
 * placeholder until the real ones have been read.
 */
#include "VeskSDK/ui/controls/CategoryOptions.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "VeskSDK/ui/foundation/CategoryIcon.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// A category that is listed whatever the search text.
constexpr std::string_view alwaysListedCategory = "19";
constexpr double iconSide = 20;

// The id read as a decimal integer, an optional sign before the digits; 0 for anything else (also out of range).
std::int64_t sortKey(const std::string& id) {
    // Trace: "-12" sets negative and leaves "12", giving -12; "12a" fails the end check and gives
    // 0; "" gives 0.
    std::string_view digits = id;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A second sign, as in "+-5", counts as 0.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return 0;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Overflow past 64 unsigned bits makes `from_chars` report an error, which also gives 0.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    // A negative value may reach 2^63, so "-9223372036854775808" is kept; the same digits without
    // the minus exceed the limit and give 0.
    const auto limit = std::uint64_t(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > limit) return 0;
    // Unsigned negation, then conversion, wraps modulo 2^64 in C++20, so a magnitude of 2^63
    // becomes the least int64.
    return negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
}

// "checkmark.square.fill" and "square", drawn with the box's own colour.
AnyView checkBox(bool selected, platform::Color color, double side) {
    // The corner radius is a fifth of the side and the tick width a tenth, so the box scales with
    // the style's `boxSide`.
    const double radius = side / 5;
    AnyView box;
    if (selected) {
        const platform::StrokeStyle tick{side / 10, platform::LineCap::round, platform::LineJoin::round};
        // The tick's three points are fractions of the box, so it keeps its shape at any size.
        auto mark = [](const platform::Rect& r) {
            platform::Path p;
            p.moveTo({r.minX() + r.width() * 0.25, r.minY() + r.height() * 0.52});
            p.lineTo({r.minX() + r.width() * 0.43, r.minY() + r.height() * 0.70});
            p.lineTo({r.minX() + r.width() * 0.76, r.minY() + r.height() * 0.32});
            return p;
        };
        box = platform::ZStack({
            platform::RoundedRectangle(radius).fill(color),
            AnyView(platform::detail::shapeElement(platform::AnyShape(mark), platform::Color::white, tick)),
        });
    } else {
        box = platform::RoundedRectangle(radius).stroke(color, 1.5);
    }
    return box.frame(side, side).accessibilityLabel(selected ? "checkmark.square.fill" : "square");
}

AnyView trailingGap(AnyView piece, const std::optional<double>& gap) {
    // With no gap the piece is left unpadded and the stack's default spacing applies.
    return gap ? piece.padding(Edges::trailing, *gap) : piece;
}

}  // namespace

std::vector<Category> searchedCategories(const std::vector<Category>& categories, const std::string& query) {
    // An empty query returns the list unchanged, without the lower-casing pass.
    if (query.empty()) return categories;
    const std::string needle = platform::unicode::lowercased(query);
    std::vector<Category> kept;
    for (const Category& category : categories) {
        // The fixed category is kept even when its name does not match the query.
        if (category.categID == alwaysListedCategory ||
            platform::unicode::lowercased(category.name).find(needle) != std::string::npos)
            kept.push_back(category);
    }
    return kept;
}

std::vector<Category> sortedOptions(std::vector<Category> options) {
    // Stable order: for ids {"10", "abc", "2"} the keys are 10, 0, 2, giving "abc", "2", "10". Ids
    // with equal keys keep their input order.
    std::stable_sort(options.begin(), options.end(),
                     [](const Category& a, const Category& b) { return sortKey(a.categID) < sortKey(b.categID); });
    return options;
}

AnyView categoryPickerTile(const Category& option, std::function<void(const std::string&)> onTap, bool isPresent,
                           const CategoryOptionStyle& style, std::shared_ptr<Config> config,
                           platform::ColorScheme colorScheme, const PageMeta& pageMeta) {
    const Palette& palette = paletteFor(*config, colorScheme);
    const platform::Color boxColor = isPresent ? paletteColor(palette.secondary) : platform::Color::systemGray;
    const std::string iconUrl = categoryIconUrl(option, colorScheme);
    AnyView icon = AnyView(ImageView(iconUrl, iconSide, iconSide, std::nullopt, std::nullopt, std::nullopt,
                                     std::nullopt, 0, std::nullopt, missingCategoryIconAsset, std::nullopt,
                                     platform::ContentMode::fit, config, true, true, false))
                       .id(iconUrl);
    AnyView name = platform::Text(option.name).font(style.font).foregroundColor(paletteColor(palette.foreground));
    AnyView label = platform::HStack({
                                         trailingGap(checkBox(isPresent, boxColor, style.boxSide), style.gap),
                                         trailingGap(icon.frame(iconSide, iconSide), style.gap),
                                         name,
                                     })
                        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                       .alignment = platform::Alignment::leading});
    // The button keeps its own copies of the callback and the id, so the row does not depend on
    // `option` living on.
    AnyView button = platform::Button([onTap = std::move(onTap), id = option.categID] { onTap(id); }, label);
    return logTap(button, "category_filter_option", pageMeta, false, option.name).padding(Edges::vertical, 10);
}

AnyView categoryOptionList(const std::vector<Category>& options, const std::set<std::string>& selected,
                           std::function<void(const std::string&)> onTap, const CategoryOptionStyle& style,
                           std::optional<double> spacing, std::shared_ptr<Config> config,
                           platform::ColorScheme colorScheme, const PageMeta& pageMeta) {
    std::vector<AnyView> rows;
    // Rows follow the numeric id order, not the order the options arrive in.
    for (const Category& option : sortedOptions(options)) {
        rows.push_back(categoryPickerTile(option, onTap, selected.contains(option.categID), style, config,
                                          colorScheme, pageMeta));
    }
    return logScroll(platform::ScrollView(platform::VStack(platform::HorizontalAlignment::leading, spacing,
                                                           std::move(rows))),
                     "filter_category_list", pageMeta);
}

AnyView categoryPickerList(bool unread, bool failed, const std::vector<Category>& shown,
                           const std::function<AnyView(const std::vector<Category>&)>& list) {
    // Once the categories are read, even an empty list is shown as it is.
    if (!unread) return list(shown);
    std::vector<Category> samples;
    // Sample rows come from the mock category spends, only while nothing has been read.
    for (const CategorySpend& spend : MockData::categories()) samples.push_back(spend.category);
    return loadingPlaceholder(list(samples), failed);
}

}  // namespace vesk
