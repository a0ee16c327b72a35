// The transaction detail's facts: the standard and the centered layout, the review chip, the close row and the
// bottom area with the raw description, the notes editor and the tag field.
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/CategoryIcon.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/input/TagField.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"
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

// An engaged but empty string counts as absent here, so a blank brand name or logo falls through
// to the next choice, just as a missing one does.
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

// The name a transaction goes by: its brand, else the description the bank sent; "Title" before it loads.
std::string transactionName(const std::optional<VeskTransaction>& transaction) {
    if (!transaction) return "Title";
    // Example: brandName "" with rawDescription "POS 1234" gives "POS 1234". Any non-empty
    // brandName wins over the bank's text.
    return present(transaction->brandName) ? *transaction->brandName : transaction->rawDescription;
}

// Wraps ImageView with the content mode fixed to fit and the final flag set to false. The optional
// fallback URL and fallback asset are passed through unchanged, so a caller can chain a second
// picture behind the first.
AnyView remoteImage(std::string url, std::optional<double> width, std::optional<double> height, double cornerRadius,
                    std::optional<std::string> fallback, const std::shared_ptr<Config>& config, bool withBg,
                    bool withErrorBg, std::optional<std::string> fallbackAsset = std::nullopt) {
    return ImageView(std::move(url), width, height, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                     cornerRadius, std::move(fallback), std::move(fallbackAsset), std::nullopt,
                     platform::ContentMode::fit, config, withBg, withErrorBg, false);
}

// A category's picture; one that names no icon shows the kit's other-category icon rather than an empty slot.
AnyView categoryImage(const Category& category, platform::ColorScheme scheme, std::optional<double> width,
                      std::optional<double> height, double cornerRadius, const std::shared_ptr<Config>& config,
                      bool withBg, bool withErrorBg) {
    // The URL is computed once so that the image and its id get the same string.
    const std::string url = categoryIconUrl(category, scheme);
    return remoteImage(url, width, height, cornerRadius, std::nullopt, config, withBg, withErrorBg,
                       missingCategoryIconAsset)
        .id(url);
}

}  // namespace

AnyView TransactionDetailViewImpl::categoryIcon(const Category& category) const {
    // The category icon is 23.5 wide and its height is left open, with corner radius 8 and both
    // background flags on. The 5 points of trailing padding keep it off the category name beside
    // it.
    return categoryImage(category, *colorScheme, 23.5, std::nullopt, 8, config, true, true)
        .padding(Edges::trailing, 5);
}

AnyView TransactionDetailViewImpl::suggestedCategoryLine(platform::Color valueColor) const {
    const std::optional<VeskTransaction> transaction = drawnTransaction();
    // A transaction that has not loaded yet, or one without a suggested category, leaves this
    // empty. The icon and the name below then both drop out.
    const std::optional<Category> suggested = transaction ? transaction->suggestedCategory : std::nullopt;
    // An absent structure() hides the icon here, as it does in the standard layout.
    const bool showIcon = structure() && structure()->showCategoryIcon && suggested;
    // The name shows only when the user has edited the category and a suggestion exists. Otherwise
    // the line is an empty text, so the row keeps its place but shows no name.
    const std::string name = transaction && transaction->userEditedCategoryId && suggested ? suggested->name : "";
    return platform::HStack(VerticalAlignment::center,
                            {showIcon ? categoryIcon(*suggested) : AnyView(platform::EmptyView()),
                             Text(name).lineLimit(1).font(config->actionFont()).foregroundColor(valueColor)});
}

// ------------------------------------------------------------------------------------------ standard layout

AnyView TransactionDetailViewImpl::buildDefaultDetailSection() const {
    // This can be empty before the transaction loads. Every field below then falls back: the name
    // to "Title", the amount to 0.0 and the category name to "".
    const std::optional<VeskTransaction> transaction = drawnTransaction();
    const auto& palette = *config->palette(*colorScheme);
    const platform::Color labelColor = asColor(palette.hint);
    const platform::Color valueColor = asColor(palette.foreground);
    // Both lambdas capture the palette colours by reference. They are only called inside this
    // method, while those locals are still alive.
    const auto label = [&](std::string_view key) {
        return Text(tr(key)).font(config->hint()).foregroundColor(labelColor).padding(Edges::bottom, 6);
    };
    const auto value = [&](std::string text) {
        return Text(std::move(text)).font(config->actionFont()).foregroundColor(valueColor);
    };
    // With no structure() both flags are false, so the layout still draws, just without the icon
    // and without the time label.
    const bool showCategoryIcon = structure() && structure()->showCategoryIcon;
    const bool showTime = structure() && structure()->showTime;

    AnyView logo = platform::EmptyView();
    if (transaction) {
        // A brand logo uses the transaction's leading image with the tile corner radius. Without
        // one, the category picture is drawn square (radius 0) at the same 44×44 size. Neither has
        // a background.
        logo = present(transaction->brandLogo)
                   ? remoteImage(transaction->leadingImage(*colorScheme), 44, 44,
                                 config->global->tiles->iconBorderRadius, std::nullopt, config, false, false)
                   : categoryImage(transaction->category, *colorScheme, 44, 44, 0, config, false, false);
        // The padding sits outside the if so it applies to whichever picture was chosen. An empty
        // logo before load gets no padding.
        logo = logo.padding(Edges::trailing, 6);
    }
    std::vector<AnyView> rows;
    // The inner spacer pushes the name against the logo. The header row then keeps 23 points below
    // it.
    rows.push_back(platform::HStack(VerticalAlignment::center,
                                    {logo, platform::HStack(VerticalAlignment::center,
                                                            {Text(transactionName(transaction)).font(config->textCustom(16)),
                                                             platform::Spacer()})})
                       .padding(Edges::bottom, 23));
    // The row appears only when the user-edited brand name is non-empty.
    if (transaction && present(transaction->userEditedBrandName)) {
        rows.push_back(platform::VStack(HorizontalAlignment::leading,
                                        {label("vesk_sdk_str_suggested_brand"), value(*transaction->userEditedBrandName)})
                           .padding(Edges::bottom, 19));
    }
    // The amount/category column and the date column get the same flexible, leading-aligned frame,
    // so each can grow across the row and its text starts at the column's left edge.
    const platform::FlexibleFrame column{.maxWidth = platform::infinity, .alignment = platform::Alignment::leading};
    AnyView amountAndCategory =
        platform::VStack(HorizontalAlignment::leading,
                         {
                             label("vesk_sdk_str_amount"),
                             AmountView(transaction ? transaction->amount : 0.0, config->actionFont(), std::nullopt,
                                        valueColor, true, true, std::nullopt, config)
                                 .padding(Edges::bottom, 19),
                             label("vesk_sdk_str_category"),
                             platform::HStack(VerticalAlignment::center,
                                              {showCategoryIcon && transaction ? categoryIcon(transaction->category)
                                                                               : AnyView(platform::EmptyView()),
                                               value(transaction ? transaction->category.name : "").lineLimit(1)}),
                         })
            .frame(column);
    // The label key switches on showTime. A missing dateTimePiece() shows an empty value. The 19
    // points below it match the gap under the amount in the other column.
    AnyView date = platform::VStack(HorizontalAlignment::leading,
                                    {label(showTime ? "vesk_sdk_str_date_time" : "vesk_sdk_str_date"),
                                     value(dateTimePiece().value_or("")).padding(Edges::bottom, 19)})
                       .frame(column);
    // Top alignment keeps the date label level with the amount label, even though the left column
    // is taller.
    rows.push_back(platform::HStack(VerticalAlignment::top, {amountAndCategory, date}).padding(Edges::bottom, 20));
    // This tests for a non-empty id. suggestedCategoryLine only tests that the id is present, so
    // an empty id never reaches it from here.
    if (transaction && present(transaction->userEditedCategoryId)) {
        rows.push_back(platform::VStack(HorizontalAlignment::leading,
                                        {label("vesk_sdk_str_suggested_category"), suggestedCategoryLine(valueColor)}));
    }
    // Spacing 0 means every gap between rows comes from the bottom paddings added above.
    return platform::VStack(HorizontalAlignment::leading, 0, std::move(rows));
}

// ------------------------------------------------------------------------------------------ centered layout

AnyView TransactionDetailViewImpl::buildCenteredDetailSection() const {
    const std::optional<VeskTransaction> transaction = drawnTransaction();
    const auto& palette = *config->palette(*colorScheme);
    // Unlike the standard layout, this builder dereferences structure() directly, so it must only
    // be called when a structure is present.
    const auto& layout = *structure();
    const platform::Color foreground = asColor(palette.foreground);
    const auto text = [&](std::string content) {
        return Text(std::move(content)).font(config->actionFont()).foregroundColor(foreground);
    };
    // A label at the leading edge, its value pushed to the trailing edge. The value keeps the same gap below it as
    // the label, so that both stay centred on one line and their texts share a baseline.
    const auto row = [&](std::string_view key, double labelGap, std::vector<AnyView> value) {
        // The outer 8 points separate one row from the next. labelGap adds space under both halves
        // of the row.
        return platform::HStack(VerticalAlignment::center,
                                {text(tr(key)).padding(Edges::bottom, labelGap),
                                 platform::HStack(VerticalAlignment::center, std::move(value))
                                     .padding(Edges::bottom, labelGap)})
            .padding(Edges::bottom, 8);
    };

    std::vector<AnyView> header;
    if (transaction) {
        // With a brand logo, a failed load falls back first to the category icon URL and then to
        // the missing-category asset. Without a logo, the category picture is drawn with only its
        // error background.
        AnyView logo = present(transaction->brandLogo)
                           ? remoteImage(transaction->leadingImage(*colorScheme), layout.logoSize, layout.logoSize,
                                         layout.logoBorderRadius, categoryIconUrl(transaction->category, *colorScheme),
                                         config, false, false, missingCategoryIconAsset)
                           : categoryImage(transaction->category, *colorScheme, layout.logoSize, layout.logoSize, 0,
                                           config, false, true);
        // The outline always uses logoBorderRadius, including around a category picture drawn with
        // corner radius 0.
        header.push_back(
            logo.overlay(platform::RoundedRectangle(layout.logoBorderRadius, platform::RoundedCornerStyle::continuous)
                             .stroke(asColor(palette.active, 10), 1))
                .padding(Edges::bottom, 16));
    }
    // The amount uses the larger h0 font in this layout and shows 0.0 until the transaction loads.
    header.push_back(AmountView(transaction ? transaction->amount : 0.0, config->h0(), std::nullopt, foreground, true,
                                true, std::nullopt, config)
                         .padding(Edges::bottom, 8));
    header.push_back(Text(transactionName(transaction)).font(config->h2()).padding(Edges::bottom, 8));
    // An empty view stands in when buildReportChip returns nothing, so the header has the same
    // four slots either way.
    header.push_back(buildReportChip().value_or(platform::EmptyView()));

    // Because the flag includes transaction, the dereference in the category row below only runs
    // when a transaction exists.
    const bool showCategoryIcon = layout.showCategoryIcon && transaction;
    std::vector<AnyView> rows;
    // A minimum width of 0 and an infinite maximum let the centred header span the full width
    // without forcing a minimum size.
    rows.push_back(platform::VStack(HorizontalAlignment::center, header)
                       .frame(platform::FlexibleFrame{.minWidth = 0, .maxWidth = platform::infinity})
                       .padding(Edges::bottom, 23));
    // The zero-length spacer pushes the value to the trailing edge without reserving any minimum
    // gap.
    rows.push_back(row(layout.showTime ? "vesk_sdk_str_date_time" : "vesk_sdk_str_date", 6,
                       {platform::Spacer(0), text(dateTimePiece().value_or("")).lineLimit(1)}));
    rows.push_back(row("vesk_sdk_str_category", 6,
                       {showCategoryIcon ? categoryIcon(transaction->category) : AnyView(platform::EmptyView()),
                        platform::Spacer(0), text(transaction ? transaction->category.name : "").lineLimit(1)}));
    if (transaction && present(transaction->userEditedBrandName)) {
        // The gap here is 0, and the trailing text alignment keeps a long brand name that wraps
        // flush right.
        rows.push_back(row("vesk_sdk_str_suggested_brand", 0,
                           {platform::Spacer(0), text(*transaction->userEditedBrandName)
                                                     .multilineTextAlignment(platform::TextAlignment::trailing)}));
    }
    if (transaction && present(transaction->userEditedCategoryId)) {
        // The same presence test as in the standard layout. The value side is again pushed right
        // by a zero-length spacer.
        rows.push_back(row("vesk_sdk_str_suggested_category", 6, {platform::Spacer(0), suggestedCategoryLine(foreground)}));
    }
    return platform::VStack(HorizontalAlignment::center, std::move(rows));
}

// ------------------------------------------------------------------------------------------ chip, close row, bottom

std::optional<AnyView> TransactionDetailViewImpl::buildReportChip() const {
    const std::optional<VeskTransaction> transaction = drawnTransaction();
    // There is no chip before the transaction loads, and none when the transaction has no review
    // status.
    if (!transaction) return std::nullopt;
    const std::optional<std::string> status = transaction->reviewStatus();
    if (!status) return std::nullopt;
    // A status with no configured colour draws clear, so the chip still lays out but shows no fill
    // or no text colour.
    const platform::Color textColor = transaction->reviewStatusColor(*config, *colorScheme).value_or(platform::Color::clear);
    const platform::Color background =
        transaction->reviewStatusBgColor(*config, *colorScheme).value_or(platform::Color::clear);
    // A 30-point-high rounded fill with the button radius sits behind the status text, which has
    // 16 points of padding on each side. fixedSize keeps the chip at its content size instead of
    // stretching it across the header.
    return platform::ZStack({
                                platform::RoundedRectangle(double(config->global->buttons->radius),
                                                           platform::RoundedCornerStyle::continuous)
                                    .fill(background)
                                    .frame(std::nullopt, 30),
                                Text(*status).font(config->body()).foregroundColor(textColor).padding(Edges::horizontal,
                                                                                                     16),
                            })
        .fixedSize();
}

std::optional<AnyView> TransactionDetailViewImpl::buildCloseIcon() const {
    // The close row exists only when the detail is embedded. Otherwise the caller gets nothing.
    if (!isEmbedded) return std::nullopt;
    // The closure captures its own copy of the callback, not this, and skips the call when the
    // copy is empty.
    const auto dismiss = onDismiss;
    // The empty h0 text gives the row the height of an h0 line and the full width. That lets the
    // trailing alignment put the close button at the right edge.
    return platform::ZStack(platform::Alignment::trailing,
                            {Text("").font(config->h0()).frame(platform::FlexibleFrame{.maxWidth = platform::infinity}),
                             popupCloseButton(*config, *colorScheme, [dismiss] {
                                 if (dismiss) dismiss();
                             })})
        .padding(Edges::horizontal)
        .padding(Edges::top);
}

AnyView TransactionDetailViewImpl::buildDetailBottom() const {
    const std::optional<VeskTransaction> transaction = drawnTransaction();
    const auto& palette = *config->palette(*colorScheme);
    // The divider, label and raw description are always present. Before load the description is
    // empty, but the label still shows.
    std::vector<AnyView> rows{
        AnyView(platform::Divider()).padding(Edges::vertical, 20),
        Text(tr("vesk_sdk_str_raw_transaction")).font(config->hint()).foregroundColor(asColor(palette.hint)).padding(
            Edges::bottom, 6),
        Text(transaction ? transaction->rawDescription : "")
            .font(config->body())
            .foregroundColor(asColor(palette.foreground))
            .padding(Edges::bottom, 16),
    };
    // Edits in the notes field are written straight to the view model's notes through the binding.
    if (withNotes) {
        // fixedSize(false, true) lets the field grow vertically to fit its content while still
        // taking the offered width. The tag field below uses the same setting.
        rows.push_back(VeskTextField(config, tr("vesk_sdk_str_notes"), tr("vesk_sdk_str_tap_to_add_notes"), std::nullopt,
                                     std::nullopt, viewModel.binding(&TransactionDetailViewModel::notes), std::nullopt,
                                     nullptr, nullptr, nullptr, false, true, "notes", pageMeta())
                           .fixedSize(false, true)
                           .padding(Edges::bottom, 20));
    }
    rows.push_back(TagField(config, viewModel.binding(&TransactionDetailViewModel::userTags), tr("vesk_sdk_str_tap_to_add_tags"),
                            tr("vesk_sdk_str_tags"), nullptr)
                       .fixedSize(false, true)
                       .padding(Edges::bottom, 20));
    // The trailing spacer pushes everything above it to the top of the bottom area.
    rows.push_back(platform::Spacer());
    return platform::VStack(HorizontalAlignment::leading, 0, std::move(rows));
}

}  // namespace vesk
