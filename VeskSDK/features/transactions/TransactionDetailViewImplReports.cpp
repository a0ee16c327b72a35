// The transaction detail's reporting: the report-options sheet with its tiles, the custom-category sheet, the
// category report sheet with its searchable list, and what each submission does.
#include <algorithm>
#include <charconv>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"
#include "VeskSDK/ui/controls/CategoryOptions.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/CategoryIcon.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/input/VeskSearchField.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"
#include "platform/foundation/Unicode.hpp"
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
using platform::HorizontalAlignment;
using platform::Text;
using platform::VerticalAlignment;


// A category number for ordering: not a decimal number counts as 0.
std::int64_t orderKey(const std::string& categID) {
    // Only a whole-string decimal parse counts. "12" gives 12, while "12a", "" and a value out of
    // int64 range all give 0.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(categID.data(), categID.data() + categID.size(), value);
    return error == std::errc() && end == categID.data() + categID.size() ? value : 0;
}

// The check or chevron of a plain row: the configured asset tinted, 15 wide.
AnyView tileIcon(const std::string& asset, platform::Color tint) {
    // Template rendering lets foregroundColor tint the asset. The width is fixed at 15 and the
    // height follows the aspect ratio.
    return Config::loadImage(asset, Config::resourceBundle())
        .renderingMode(platform::Image::RenderingMode::template_)
        .scaledToFit()
        .frame(platform::FixedFrame{15, std::nullopt})
        .foregroundColor(tint);
}

// The height of about five category rows.
constexpr double optionListMaxHeight = 360;

// The category every search keeps, so the customer can always pick it.
constexpr std::string_view alwaysListedCategory = "19";

}  // namespace

// ------------------------------------------------------------------------------------------ rules

bool TransactionDetailViewImpl::reportIsEnabled() const {
    // With nothing staged the report button stays off. "logo" is accepted at once, while "brand"
    // also needs the view model to report a suggested brand.
    const std::optional<std::string>& staged = stagedField.get();
    if (!staged) return false;
    // A brand report without a name would only send the transaction's number; with its own brand, nothing new.
    return *staged != "brand" || viewModel->brandSuggested();
}

bool TransactionDetailViewImpl::categorySubmitIsEnabled() const {
    const std::optional<VeskTransaction> transaction = viewModel->shownTransaction();
    const std::optional<std::string>& selected = viewModel->selectedCategoryId;
    // The selection must be present, non-empty and different from the transaction's current
    // category. Tapping a selected row again sets it to "", which is why the empty case is checked
    // here.
    return transaction && selected && !selected->empty() && *selected != transaction->categoryID;
}

std::vector<Category> TransactionDetailViewImpl::categoryOptions() const {
    // The match is a case-insensitive substring test on the lowercased name. An empty query keeps
    // every category.
    const std::string& query = categoryQuery.get();
    const std::string needle = platform::unicode::lowercased(query);
    std::vector<Category> options;
    for (const Category& category : viewModel->shownCategories()) {
        if (query.empty() || platform::unicode::lowercased(category.name).find(needle) != std::string::npos ||
            category.categID == alwaysListedCategory) {
            options.push_back(category);
        }
    }
    const std::optional<VeskTransaction> transaction = viewModel->shownTransaction();
    const auto isCurrent = [&](const Category& c) { return transaction && c.categID == transaction->categoryID; };
    // The current category sorts first, then the rest by numeric id. Example: ids "5", "12"
    // (current) and "3" sort as 12, 3, 5. Ids that are not numbers sort as 0, and stable_sort
    // keeps their original order among themselves.
    std::stable_sort(options.begin(), options.end(), [&](const Category& a, const Category& b) {
        if (isCurrent(a) != isCurrent(b)) return isCurrent(a);
        return orderKey(a.categID) < orderKey(b.categID);
    });
    return options;
}

// ------------------------------------------------------------------------------------------ submissions

std::vector<platform::State<bool>> TransactionDetailViewImpl::reportSheets(TransactionWrite kind) const {
    // Each write kind lists the sheets that are open when it is sent, top sheet first. The
    // custom-category sheet opens over the category sheet, which opens over the report sheet, so
    // customCategory lists all three. Feedback and cancellation list none.
    switch (kind) {
        case TransactionWrite::report:
            return {reportSheetIsVisible};
        case TransactionWrite::category:
            return {categorySheetIsVisible, reportSheetIsVisible};
        case TransactionWrite::customCategory:
            return {customCategorySheetIsVisibile, categorySheetIsVisible, reportSheetIsVisible};
        case TransactionWrite::feedback:
        case TransactionWrite::cancellation:
            break;
    }
    return {};
}

// ------------------------------------------------------------------------------------------ report tiles

AnyView TransactionDetailViewImpl::singleLineField(std::optional<std::string> label, std::string placeholder,
                                                   platform::Binding<std::string> text, std::string viewLabel) const {
    // A plain text field: the flags differ from the notes field's only in the second boolean.
    return VeskTextField(config, std::move(label), std::move(placeholder), std::nullopt, std::nullopt, std::move(text),
                         std::nullopt, nullptr, nullptr, nullptr, false, false, std::move(viewLabel), pageMeta());
}

AnyView TransactionDetailViewImpl::buildReportTile(std::string title, AnyView content, bool isActive,
                                                   std::function<void()> onTap) const {
    // The tiles' useCards setting alone decides between the card tile and the plain tile. Both
    // take the same title, content, state and tap action.
    if (config->global->tiles->useCards) return buildCardReportTile(std::move(title), content, isActive, onTap);
    return buildPlainReportTile(std::move(title), content, isActive, onTap);
}

AnyView TransactionDetailViewImpl::buildCardReportTile(std::string title, AnyView content, bool isActive,
                                                       std::function<void()> onTap) const {
    const auto font = config->h2();
    // The card's content closure captures its own copies of the title, the content and the font,
    // so it does not depend on this call's locals.
    auto card = VeskCard(
        config,
        [title, content, font] {
            return AnyView(platform::VStack(
                {platform::HStack(VerticalAlignment::center, {Text(title).font(font), platform::Spacer()}), content}));
        },
        false, isActive, [onTap] {
            if (onTap) onTap();
        });
    return card.padding(Edges::vertical, 8);
}

AnyView TransactionDetailViewImpl::buildPlainReportTile(std::string title, AnyView content, bool isActive,
                                                        std::function<void()> onTap) const {
    const auto& assets = *config->global->assets;
    // An active tile shows the check asset and an inactive one the right chevron, both in the
    // foreground colour.
    AnyView icon = tileIcon(isActive ? assets.getCheck() : assets.getChevronRight(),
                            asColor(config->palette(*colorScheme)->foreground));
    AnyView titleRow = platform::HStack(VerticalAlignment::center, {Text(std::move(title)).font(config->h2()),
                                                                    platform::Spacer(), icon})
                           .contentShape(platform::AnyShape(platform::Rectangle()));
    return platform::Button(
               [onTap] {
                   if (onTap) onTap();
               },
               platform::VStack({titleRow, content}))
        .padding(Edges::vertical, 8);
}

// ------------------------------------------------------------------------------------------ report-options sheet

AnyView TransactionDetailViewImpl::buildReportOptions() const {
    // The tap closures capture this copy by value rather than the this pointer.
    const TransactionDetailViewImpl screen = *this;
    const bool dividers = structure() && structure()->useTileDividerForCategories;
    const bool fieldLabel = structure() && structure()->showReportFieldLabel;
    const std::optional<std::string>& staged = stagedField.get();
    const auto divider = [&] { return dividers ? AnyView(platform::Divider()) : AnyView(platform::EmptyView()); };

    AnyView brandField = platform::EmptyView();
    // The brand field appears only once "brand" is staged. Its label appears only when the
    // structure asks for report field labels.
    if (staged == "brand") {
        std::optional<std::string> label;
        if (fieldLabel) label = tr("vesk_sdk_str_suggested_brand");
        brandField = singleLineField(label, tr("vesk_sdk_str_brand_name"),
                                     viewModel.binding(&TransactionDetailViewModel::brandQuery), "suggested_brand")
                         .padding(Edges::top, 20);
    }
    // Tapping the brand or logo tile stages that field, which marks the tile active. The category
    // tile is never marked active, because it opens its own sheet instead.
    return platform::VStack(
               {
                   buildReportTile(tr("vesk_sdk_str_incorrect_brand_name"), brandField, staged == "brand",
                                   [screen] { screen.stagedField.set("brand"); }),
                   divider(),
                   buildReportTile(tr("vesk_sdk_str_incorrect_logo"), platform::EmptyView(), staged == "logo",
                                   [screen] { screen.stagedField.set("logo"); }),
                   divider(),
                   buildReportTile(tr("vesk_sdk_str_incorrect_category"), platform::EmptyView(), false,
                                   [screen] {
                                       // The keyboard is dismissed before the category sheet opens
                                       // on top.
                                       resignFirstResponder();
                                       // A category lookup that failed is asked for again as its sheet opens.
                                       screen.viewModel.wrappedValue()->retryFailedLookups();
                                       screen.categorySheetIsVisible.set(true);
                                   }),
                   divider(),
                   VeskButton(tr("vesk_sdk_str_report"), [screen] { screen.sendTapped(TransactionWrite::report); },
                              config, !sends(TransactionWrite::report, reportIsEnabled()), false, std::nullopt,
                              "report", pageMeta())
                       .padding(Edges::top, 22),
               })
        .padding(Edges::horizontal, 20)
        .fixedSize(false, true);
}

AnyView TransactionDetailViewImpl::buildCustomCategorySheet() const {
    const TransactionDetailViewImpl screen = *this;
    // The submit button is enabled only when sends(customCategory, …) returns true, and it is
    // given the view model's customCategoryNamed().
    return platform::VStack({
                                singleLineField(tr("vesk_sdk_str_category_name"), tr("vesk_sdk_str_category_name"),
                                                viewModel.binding(&TransactionDetailViewModel::customCategoryName),
                                                "category_name")
                                    .padding(Edges::bottom, 20),
                                VeskButton(tr("vesk_sdk_str_submit"),
                                           [screen] { screen.sendTapped(TransactionWrite::customCategory); }, config,
                                           !sends(TransactionWrite::customCategory, viewModel->customCategoryNamed()),
                                           false, std::nullopt, "submit_custom_category", pageMeta()),
                            })
        .padding(Edges::horizontal, 20)
        .fixedSize(false, true);
}

// ------------------------------------------------------------------------------------------ category report sheet

AnyView TransactionDetailViewImpl::buildCategorySheet() const {
    const TransactionDetailViewImpl screen = *this;
    const auto& palette = *config->palette(*colorScheme);
    auto selection = viewModel.binding(&TransactionDetailViewModel::selectedCategoryId);
    // Tapping the selected row again sets "" rather than clearing the optional. Example: with "7"
    // selected, tapping "7" leaves "" and tapping "3" leaves "3".
    const auto select = [selection](std::string tapped) {
        const std::optional<std::string> selected = selection.get();
        selection.set(selected == tapped ? std::optional<std::string>("") : std::optional(std::move(tapped)));
    };
    return platform::VStack(
               HorizontalAlignment::leading,
               {
                   Text(tr("vesk_sdk_str_please_select_your_recommended_category")).font(config->body()),
                   VeskSearchField(config, std::nullopt, tr("vesk_sdk_str_search"), std::string("vesk_sdk_asset_search"),
                                   std::nullopt, categoryQuery.binding(), std::nullopt, nullptr, nullptr, false,
                                   "search", pageMeta())
                       .padding(Edges::vertical, 10),
                   categoryPickerList(viewModel->categories->placeholder(), failedLook(*viewModel->categories),
                                      categoryOptions(),
                                      [&](const std::vector<Category>& options) {
                                          return optionList(options, selection, select);
                                      }),
                   VeskActionButton(tr("vesk_sdk_str_add_a_custom_category"),
                                    [screen] {
                                        // As with the category tile, the keyboard is dismissed
                                        // before the custom-category sheet opens over this one.
                                        resignFirstResponder();
                                        screen.customCategorySheetIsVisibile.set(true);
                                    },
                                    config, false, asColor(palette.secondary), std::nullopt, "add_custom_category",
                                    pageMeta())
                       .padding(Edges::vertical, 20),
                   VeskButton(tr("vesk_sdk_str_submit"), [screen] { screen.sendTapped(TransactionWrite::category); },
                              config, !sends(TransactionWrite::category, categorySubmitIsEnabled()), false,
                              std::nullopt, "submit_category", pageMeta()),
               })
        .padding(Edges::horizontal, 20);
}

AnyView TransactionDetailViewImpl::optionList(std::vector<Category> options,
                                              platform::Binding<std::optional<std::string>> controlValue,
                                              std::function<void(std::string)> onTap) const {
    const auto& tiles = *config->global->tiles;
    const bool dividers = structure() && structure()->useTileDividerForCategories;
    // The selection is read once and compared with each option's id, so at most one row shows as
    // active.
    const std::optional<std::string> selected = controlValue.get();
    std::vector<AnyView> entries;
    for (const Category& option : options) {
        entries.push_back(categoryPickerTile(option, onTap, selected == option.categID));
        // No divider follows an entry equal to the last option, so the list does not end with a
        // line.
        if (dividers && !(option == options.back())) {
            entries.push_back(
                AnyView(platform::Divider()).padding(Edges::leading, tiles.iconWidth + tiles.horizontalSpacing));
        }
    }
    // A scroll view takes all the height it is offered: bounded, the sheet keeps its header and buttons in view.
    return logScroll(platform::ScrollView(platform::VStack(HorizontalAlignment::leading, 0, std::move(entries))),
                     "report_category_list", pageMeta())
        .frame(platform::FlexibleFrame{.maxHeight = optionListMaxHeight});
}

AnyView TransactionDetailViewImpl::categoryPickerTile(const Category& option, std::function<void(std::string)> onTap,
                                                      bool isActive) const {
    // The same useCards switch as in buildReportTile picks the card style or the plain style for
    // the row.
    AnyView label = config->global->tiles->useCards ? buildCategoryPickerCardTileContent(option, onTap, isActive)
                                                    : buildCategoryPickerTileContent(option, onTap, isActive);
    // The closure captures a copy of the id, not a reference to option.
    const std::string id = option.categID;
    // The tap is logged with the category's name, then the id goes to onTap.
    return logTap(platform::Button([onTap, id] { onTap(id); }, label), "category_filter_option", pageMeta(), false,
                  option.name);
}

AnyView TransactionDetailViewImpl::buildCategoryPickerCardTileContent(const Category& option,
                                                                      std::function<void(std::string)>,
                                                                      bool isActive) const {
    const auto& palette = *config->palette(*colorScheme);
    const auto& tiles = *config->global->tiles;
    const std::string icon = categoryIconUrl(option, *colorScheme);
    // The selected card gets a 2-point outline in the secondary colour. Others get a 1-point gray
    // outline.
    AnyView outline = platform::RoundedRectangle(10, platform::RoundedCornerStyle::continuous)
                          .stroke(isActive ? asColor(palette.secondary) : platform::Color::gray, isActive ? 2 : 1);
    return platform::HStack(VerticalAlignment::center,
                            {
                                AnyView(ImageView(icon, 20, 20, std::nullopt, std::nullopt, std::nullopt,
                                                  std::nullopt, 7.5, std::nullopt, missingCategoryIconAsset,
                                                  std::nullopt, platform::ContentMode::fit, config, true, true, false))
                                    .id(icon)
                                    .padding(Edges::trailing, tiles.horizontalSpacing),
                                Text(option.name).font(config->actionFont()).foregroundColor(asColor(palette.foreground)),
                            })
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .alignment = platform::Alignment::leading})
        .padding(Edges::vertical, 15)
        .padding(Edges::horizontal, 20)
        .background(outline)
        .padding(8);
}

AnyView TransactionDetailViewImpl::buildCategoryPickerTileContent(const Category& option,
                                                                  std::function<void(std::string)>,
                                                                  bool isActive) const {
    const auto& palette = *config->palette(*colorScheme);
    const auto& tiles = *config->global->tiles;
    // The image size leaves room for the padding on both sides, so the padded icon fills exactly
    // iconWidth. Example: iconWidth 40 and iconPadding 8 give a 24-point image and 40 points in
    // all.
    const double side = tiles.iconWidth - 2 * tiles.iconPadding;
    const std::string icon = categoryIconUrl(option, *colorScheme);
    AnyView check = platform::EmptyView();
    // Only the selected row shows the check. Other rows leave the trailing slot empty after the
    // spacer.
    if (isActive) {
        check = tileIcon(config->global->assets->getCheck(), asColor(palette.foreground));
    }
    return platform::HStack(VerticalAlignment::center,
                            {
                                AnyView(ImageView(icon, side, side, std::nullopt, std::nullopt, std::nullopt,
                                                  std::nullopt, 0, std::nullopt, missingCategoryIconAsset,
                                                  std::nullopt, platform::ContentMode::fit, config, true, true, false))
                                    .id(icon)
                                    .padding(tiles.iconPadding)
                                    .padding(Edges::trailing, tiles.horizontalSpacing),
                                Text(option.name).font(config->actionFont()).foregroundColor(asColor(palette.foreground)),
                                platform::Spacer(),
                                check,
                            })
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .alignment = platform::Alignment::leading})
        .padding(Edges::vertical, 15)
        .contentShape(platform::AnyShape(platform::Rectangle()));
}

}  // namespace vesk
