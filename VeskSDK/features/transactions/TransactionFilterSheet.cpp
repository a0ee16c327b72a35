#include "VeskSDK/features/transactions/TransactionFilterSheet.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/FilterAccordion.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskTag.hpp"
#include "VeskSDK/ui/foundation/FlowLayout.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/input/VeskSearchField.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// A category that is listed whatever the search text.
constexpr std::string_view alwaysListedCategory = "19";
constexpr double iconSide = 20;

platform::Task<void> runReload(std::shared_ptr<TransactionListViewModel> viewModel) {
    co_await platform::onMain();
    co_await viewModel->getTransactionData(false);
}

// The id read as a decimal integer, an optional sign before the digits; 0 for anything else (also out of range).
std::int64_t sortKey(const std::string& id) {
    std::string_view digits = id;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return 0;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    const auto limit = std::uint64_t(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > limit) return 0;
    return negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
}

// "checkmark.square.fill" and "square", drawn with the box's own colour.
AnyView checkBox(bool selected, platform::Color color) {
    constexpr double radius = 4;
    AnyView box;
    if (selected) {
        const platform::StrokeStyle tick{2, platform::LineCap::round, platform::LineJoin::round};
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
    return box.frame(iconSide, iconSide).accessibilityLabel(selected ? "checkmark.square.fill" : "square");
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

// ------------------------------------------------------------------------------------------ options

std::vector<Category> TransactionFilterSheet::searchedCategories(const std::vector<Category>& categories,
                                                                 const std::string& query) {
    if (query.empty()) return categories;
    const std::string needle = platform::unicode::lowercased(query);
    std::vector<Category> kept;
    for (const Category& category : categories) {
        if (category.categID == alwaysListedCategory ||
            platform::unicode::lowercased(category.name).find(needle) != std::string::npos)
            kept.push_back(category);
    }
    return kept;
}

std::vector<Category> TransactionFilterSheet::sortedOptions(std::vector<Category> options) {
    std::stable_sort(options.begin(), options.end(),
                     [](const Category& a, const Category& b) { return sortKey(a.categID) < sortKey(b.categID); });
    return options;
}

// ------------------------------------------------------------------------------------------ actions

namespace {
void toggle(const platform::Binding<std::set<std::string>>& set, const std::string& value) {
    std::set<std::string> staged = set.get();
    if (!staged.erase(value)) staged.insert(value);
    set.set(staged);
}
}  // namespace

void TransactionFilterSheet::toggleCategory(const std::string& id) const { toggle(categoryFilters, id); }

void TransactionFilterSheet::toggleTag(const std::string& id) const { toggle(tagFilters, id); }

void TransactionFilterSheet::apply() const {
    const std::set<std::string> categories = categoryFilters.get();
    const std::set<std::string> tags = tagFilters.get();
    viewModel->transactionListCategoryFilter = std::vector<std::string>(categories.begin(), categories.end());
    viewModel->transactionListTagFilter = std::vector<std::string>(tags.begin(), tags.end());
    runReload(viewModel.object()).detach();
    showingFilters.set(false);
}

void TransactionFilterSheet::reset() const {
    categoryFilters.set({});
    tagFilters.set({});
}

void TransactionFilterSheet::close() const {
    showingFilters.set(false);
    reportModalTappedClose(modalName);
}

// ------------------------------------------------------------------------------------------ views

AnyView TransactionFilterSheet::categoryPickerTile(const Category& option,
                                                   std::function<void(const std::string&)> onTap,
                                                   bool isPresent) const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    const platform::Color boxColor = isPresent ? paletteColor(palette.secondary) : platform::Color::systemGray;
    AnyView icon = ImageView(option.getIconUrl(*colorScheme), iconSide, iconSide, std::nullopt, std::nullopt,
                             std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, std::nullopt,
                             platform::ContentMode::fit, config, true, true, false);
    AnyView name = platform::Text(option.name).font(config->body()).foregroundColor(paletteColor(palette.foreground));
    AnyView label = platform::HStack({
                                         checkBox(isPresent, boxColor).padding(Edges::trailing, 12),
                                         icon.frame(iconSide, iconSide).padding(Edges::trailing, 12),
                                         name,
                                     })
                        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                       .alignment = platform::Alignment::leading});
    AnyView button = platform::Button([onTap = std::move(onTap), id = option.categID] { onTap(id); }, label);
    return logTap(button, "category_filter_option", pageMeta(), false, option.name).padding(Edges::vertical, 10);
}

AnyView TransactionFilterSheet::optionList(const std::vector<Category>& options,
                                           platform::Binding<std::set<std::string>> controlSet,
                                           std::function<void(const std::string&)> onTap) const {
    const std::set<std::string> selected = controlSet.get();
    std::vector<AnyView> rows;
    for (const Category& option : sortedOptions(options)) {
        rows.push_back(categoryPickerTile(option, onTap, selected.contains(option.categID)));
    }
    return logScroll(platform::ScrollView(platform::VStack(platform::HorizontalAlignment::leading, 0, std::move(rows))),
                     "filter_category_list", pageMeta());
}

AnyView TransactionFilterSheet::categoryFilter() const {
    const TransactionFilterSheet sheet = *this;
    AnyView search = VeskSearchField(config, std::nullopt, tr("vesk_sdk_str_search"),
                                     std::string("vesk_sdk_asset_search"), std::nullopt, query, std::nullopt, nullptr,
                                     nullptr, false, std::string("category_search"), pageMeta());
    return platform::VStack({
        search.padding(Edges::bottom, 10),
        optionList(searchedCategories(viewModel->categories, query.get()), categoryFilters,
                   [sheet](const std::string& id) { sheet.toggleCategory(id); }),
    });
}

AnyView TransactionFilterSheet::tagFilter() const {
    const std::vector<std::string>& tags = viewModel->tags;
    if (tags.empty()) return platform::Text(tr("vesk_sdk_str_no_tags_yet")).font(config->body());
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
    const Palette& palette = paletteFor(*config, *colorScheme);
    AnyView header = TransactionSheetHeader(config, "vesk_sdk_str_filters", [sheet] { sheet.close(); });
    AnyView accordion = FilterAccordion(
        config, "vesk_sdk_str_filter_by_category", [sheet] { return sheet.categoryFilter(); },
        "vesk_sdk_str_filter_by_tag", [sheet] { return sheet.tagFilter(); });
    AnyView applyButton = VeskButton("vesk_sdk_str_apply", [sheet] { sheet.apply(); }, config, false, false,
                                     std::nullopt, "apply", pageMeta());
    AnyView resetButton = VeskActionButton("vesk_sdk_str_reset", [sheet] { sheet.reset(); }, config, false,
                                           std::nullopt, std::nullopt, "reset", pageMeta());
    return platform::VStack({
                                header.padding(Edges::vertical, 20),
                                accordion,
                                platform::Spacer(),
                                applyButton,
                                resetButton.padding(Edges::top, 10),
                            })
        .foregroundColor(paletteColor(palette.foreground))
        .padding(Edges::horizontal)
        .padding(Edges::top)
        .onAppear([sheet] { sheet.reportModalLaunched(modalName); })
        .onDisappear([sheet] { sheet.reportModalClosed(modalName); });
}

}  // namespace vesk
