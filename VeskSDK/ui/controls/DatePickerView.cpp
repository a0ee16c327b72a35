/*
 * Draws the period header and runs its picker popup. body stacks the header block or a plain
 * title, the period row and the screen's content, and hands them to overlayPopup, which shows
 * pickerPopupContent while datePickerIsVisible holds. A tap on the period button copies
 * initialDates into the `dates` state and opens the popup when both transaction dates are known.
 * Each pick from the calendar replaces `dates` through selectDates, and Done passes `dates` to
 * onSelectDates and closes the popup. The tap closures capture a copy of the view and call its
 * const methods.
 */
#include "VeskSDK/ui/controls/DatePickerView.hpp"

#include "VeskSDK/ui/foundation/Shimmer.hpp"

#include <cmath>

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/ui/controls/IconButton.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskDatePicker.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/OverlayPopup.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

namespace {
// Horizontal inset of every row, and the period row's top inset when nothing stands above it.
constexpr double sideInset = 20;
// Vertical padding around the summary record.
constexpr double recordInset = 17;
// One label shared by the calendar and the popup around it.
constexpr const char* pickerLabel = "datepicker";
}  // namespace

bool DatePickerView::disbleDatePicker() const {
    // True when either the first or the last transaction date is unset; both are read from the
    // globals at each call.
    return !VeskGlobals::shared().firstTransactionDate.get() || !VeskGlobals::shared().lastTransactionDate.get();
}

// ---------------------------------------------------------------------------------------------- Header block

bool DatePickerView::amountIsRed(const DatePickerheaderProtocol* record) const {
    // A NaN amount is not below zero.
    return record && record->amount() < 0 && record->showRed() && !config->global->structure->overrideHeaderColor;
}

AnyView DatePickerView::titleRow() const {
    // body builds this row only when a title is set and there is no header block, so the empty
    // fallback does not show.
    return platform::HStack({platform::Text(title.value_or(""))
                                 .lineLimit(1)
                                 .font(config->h0())
                                 .foregroundColor(paletteColor(paletteFor(*config, *colorScheme).foreground)),
                             platform::Spacer()})
        .padding(Edges::horizontal, sideInset);
}

AnyView DatePickerView::modalTitleRow(const DatePickerheaderProtocol* record) const {
    std::string text;
    // The text stays empty unless the config asks for a modal header; then it is the record's
    // title, or the translated transactions string without a record.
    if (config->global->structure->useModalHeader) text = record ? record->title() : tr("vesk_sdk_str_transactions");
    // The callback is copied so the close button's closure holds its own copy rather than this
    // view.
    auto dismiss = onDismissParentModal;
    // The title spans the width with 35 points on each side, so centred text stays clear of the
    // close button that the ZStack puts at its trailing edge.
    return platform::ZStack(platform::Alignment::trailing,
                            {platform::Text(text)
                                 .font(config->h0())
                                 .multilineTextAlignment(platform::TextAlignment::center)
                                 .padding(Edges::horizontal, 35)
                                 .foregroundColor(paletteColor(paletteFor(*config, *colorScheme).foreground))
                                 .frame(platform::FlexibleFrame{.maxWidth = platform::infinity}),
                             popupCloseButton(*config, *colorScheme, [dismiss] { dismiss(); })})
        .padding(Edges::horizontal)
        .padding(Edges::top);
}

AnyView DatePickerView::recordPart(const DatePickerheaderProtocol& record) const {
    const auto& palette = paletteFor(*config, *colorScheme);
    const auto& structure = *config->global->structure;
    auto subtitle = record.subtitle();
    // The subtitle line appears only when the record asks for it and has one.
    AnyView subtitleLine = platform::If(record.showSubtitle() && subtitle.has_value(),
                                        platform::Text(subtitle.value_or(""))
                                            .font(config->body())
                                            .foregroundColor(paletteColor(palette.hint))
                                            .padding(Edges::top, 0.5));
    // With minifyTitleDecimalValue the decimals use the hint font; the colour turns to the error
    // colour only under amountIsRed's rules.
    AnyView amount = platform::If(
        record.showAmount(),
        AmountView(record.amount(), config->h0(),
                   structure.minifyTitleDecimalValue ? std::optional(config->hint()) : std::nullopt,
                   paletteColor(amountIsRed(&record) ? palette.error : palette.foreground), true, true, std::nullopt,
                   config));
    // A figure not read yet, or whose read failed before any answer, keeps the loading look.
    if (record.pending()) {
        // Both lines get the redacted mask under the loading placeholder, which is told whether
        // the read failed.
        amount = loadingPlaceholder(amount.overlay(RedactedTextMask()), record.pendingFailed());
        subtitleLine = loadingPlaceholder(subtitleLine.overlay(RedactedTextMask()), record.pendingFailed());
    }
    AnyView part;
    // A centred header drops the icon and the title and shows the subtitle above the amount.
    if (structure.useCenteredHeader) {
        part = platform::VStack({subtitleLine, amount});
    } else {
        std::vector<AnyView> row;
        // Otherwise one row holds the optional 32-point icon, the title, a spacer and the amount,
        // with the subtitle below it.
        if (record.icon())
            row.push_back(ImageView(record.leadingImage(*colorScheme), 32, std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, std::nullopt, 8, std::nullopt, std::nullopt, std::nullopt,
                                    platform::ContentMode::fit, config, true, true, false)
                              .padding(Edges::trailing, 10));
        row.push_back(
            platform::Text(record.title()).font(config->h0()).foregroundColor(paletteColor(palette.foreground)));
        row.push_back(platform::Spacer());
        row.push_back(amount);
        part = platform::VStack(platform::HorizontalAlignment::leading, {platform::HStack(std::move(row)), subtitleLine});
    }
    // Under a modal header the record loses its top padding.
    return part.padding(Edges::horizontal, sideInset)
        .padding(Edges::top, structure.useModalHeader ? 0 : recordInset)
        .padding(Edges::bottom, recordInset);
}

AnyView DatePickerView::buildHeader(const std::shared_ptr<const DatePickerheaderProtocol>& record) const {
    std::vector<AnyView> parts;
    // The close row needs the dismiss callback and the record part needs a record; body calls this
    // only when at least one of them exists.
    if (onDismissParentModal) parts.push_back(modalTitleRow(record.get()));
    if (record) parts.push_back(recordPart(*record));
    bool centered = config->global->structure->useCenteredHeader;
    return platform::VStack(centered ? platform::HorizontalAlignment::center : platform::HorizontalAlignment::leading,
                            std::move(parts));
}

// ---------------------------------------------------------------------------------------------- Period row

void DatePickerView::tapDatePickerButton() const {
    // Resetting `dates` first means a pick left from an earlier opening never carries over.
    dates.set(initialDates);
    resignFirstResponder();
    // The keyboard is dismissed and the tap reported even when missing transaction dates keep the
    // popup shut.
    if (!disbleDatePicker()) datePickerIsVisible.set(true);
    reportTappedPicker();
}

// An empty list gives an open period, [a] gives start a with an open end, and entries past the
// second are ignored.
void DatePickerView::selectDates(const std::vector<std::optional<platform::Date>>& picked) const {
    // The calendar always hands over [start, end]; a shorter list reads its missing ends as open.
    dates.set(Period{picked.empty() ? std::nullopt : picked[0], picked.size() > 1 ? picked[1] : std::nullopt});
}

void DatePickerView::tapDone() const {
    // The screen receives whatever `dates` holds at Done, which is initialDates again when nothing
    // was picked since opening.
    if (onSelectDates) onSelectDates(*dates);
    datePickerIsVisible.set(false);
    reportTappedDone();
}

AnyView DatePickerView::datePickerButton() const {
    const auto& colors = *config->dateRangeColors(*colorScheme);
    const auto& range = *config->global->dateRangeButton->structure;
    // The calendar image keeps its light look in the dark scheme too.
    AnyView calendar = AnyView(Config::loadImage(config->global->assets->getCalendar(), Config::resourceBundle()))
                           .environment(&platform::EnvironmentValues::colorScheme, platform::ColorScheme::light);
    // The calendar image goes before the text when iconBeforeLabel is set and after it otherwise;
    // the text shows the confirmed period, not the pick in progress.
    bool iconFirst = range.iconBeforeLabel;
    AnyView label = platform::HStack({
                        platform::If(iconFirst, calendar),
                        platform::Text(getCycleLabel(initialDates))
                            .font(config->body())
                            .foregroundColor(paletteColor(colors.foreground)),
                        platform::If(!iconFirst, calendar),
                    })
                        .padding(Edges::horizontal, double(range.horizontalPadding))
                        .padding(Edges::vertical, double(range.verticalPadding))
                        .background(platform::RoundedRectangle(double(config->global->cards->radiusSmall),
                                                               platform::RoundedCornerStyle::continuous)
                                        .fill(paletteColor(colors.background)));
    auto self = *this;
    return platform::Button([self] { self.tapDatePickerButton(); }, label);
}

AnyView DatePickerView::endElement(const std::string& icon, bool asTrendsAction, std::optional<std::string> badge,
                                   std::function<void()> onTap, platform::Binding<bool> sheetIsPresented,
                                   SheetContent sheetContent) const {
    // An empty onTap makes the tap do nothing instead of calling an empty function.
    auto tap = [onTap] {
        if (onTap) onTap();
    };
    // Either a translated trends text button or an icon button with the optional badge; both get
    // the same tap wrapper.
    AnyView element = asTrendsAction
                          ? AnyView(VeskActionButton(tr("vesk_sdk_str_trends"), tap, config, false, std::nullopt,
                                                     std::nullopt, std::nullopt, parentMeta))
                          : AnyView(IconButton(icon, tap, std::move(badge), config, false, true, icon, parentMeta));
    // The sheet follows the screen's binding, and its content comes from the builder wrapped for
    // the layout direction.
    return element.sheet(std::move(sheetIsPresented),
                         [sheetContent] { return layoutDirectionality(sheetContent()); });
}

AnyView DatePickerView::periodRow() const {
    std::vector<AnyView> row;
    if (!hideDatePickerButton) row.push_back(datePickerButton());
    // The spacer pushes the end elements to the trailing edge, after the period button when it
    // shows.
    row.push_back(platform::Spacer());
    if (preTrailingIcon) {
        // Only the first end element can become the trends text button: its type must be trends
        // and the config must ask for it.
        bool trendsAction =
            preTrailingType == TrailingElements::trends && config->global->structure->useActionForTrends;
        row.push_back(endElement(*preTrailingIcon, trendsAction, preTrailingIconBadge, onTapPreTrailingIcon,
                                 preTrailingSheetIsPresented, preTrailingSheetContent));
    }
    if (trailingIcon)
        row.push_back(endElement(*trailingIcon, false, trailingIconBadge, onTapTrailingIcon, trailingSheetIsPresented,
                                 trailingSheetContent));
    // The row takes its own top inset only when there is neither a header record nor a title.
    return platform::HStack(std::move(row))
        .padding(Edges::top, !header && !title ? sideInset : 0)
        .padding(Edges::horizontal, sideInset);
}

// ---------------------------------------------------------------------------------------------- Popup and body

AnyView DatePickerView::pickerPopupContent() const {
    auto self = *this;
    // The calendar opens on initialDates, not on `dates`, and every pick it reports goes through
    // selectDates.
    AnyView calendar = VeskDatePicker(initialDates.from, initialDates.to, config,
                                      [self](const std::vector<std::optional<platform::Date>>& picked) {
                                          self.selectDates(picked);
                                      },
                                      std::string(pickerLabel), parentMeta);
    AnyView content = platform::VStack(platform::HorizontalAlignment::leading,
                                       {calendar, platform::Spacer(),
                                        VeskButton(tr("vesk_sdk_str_done"), [self] { self.tapDone(); }, config, false,
                                                   false, std::nullopt, std::string("done"), parentMeta)
                                            .padding(Edges::vertical, 10)})
                          .padding(Edges::horizontal, sideInset)
                          .fixedSize(false, true);
    // The sheet keeps its card while hidden; the calendar lives only while the popup shows, so every opening
    // starts on the period in force and a pick abandoned by closing the popup is gone.
    return platform::If(*datePickerIsVisible, content);
}

// A header record or a close callback brings the header block; otherwise a title brings the title
// row; otherwise nothing stands above the period row.
AnyView DatePickerView::body() const {
    std::vector<AnyView> parts;
    if (header || onDismissParentModal) {
        parts.push_back(buildHeader(header));
    } else if (title) {
        parts.push_back(titleRow());
    }
    parts.push_back(periodRow());
    parts.push_back(content);
    auto self = *this;
    // The popup gets an empty title and builds its content through a closure over a copy of this
    // view.
    return overlayPopup(platform::VStack(std::move(parts)), config, datePickerIsVisible.binding(), "",
                        [self] { return self.pickerPopupContent(); }, std::string(pickerLabel), parentMeta);
}

}  // namespace vesk
