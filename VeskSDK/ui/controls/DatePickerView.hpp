#pragma once
// The period header the period-based screens wrap around their content: an optional header block (a summary
// record, with a close row for screens shown as modals, or a plain title), the period row (the button showing the
// period in force, then up to two buttons at its end whose sheets the screen supplies), and the content.
//
// The screen owns the period: it passes it in as `initialDates`, receives a confirmed pick through `onSelectDates`
// (only on Done in the picker popup) and builds the header again with it. The header owns only whether the popup
// is shown and the pick in progress, both kept across rebuilds. It never writes the screen's sheet flags: a tap
// on an end element runs its callback, and the screen sets its own flag there.
//
//   DatePickerView(viewModel->dates, config, asDatePickerHeader(brand), std::nullopt,
//                  config->global->assets->getFilter(), std::nullopt, badge, showingFilters.binding(),
//                  [=] { return filters(); },
//                  "vesk_sdk_asset_trend", TrailingElements::trends, std::nullopt, showingTrends.binding(),
//                  [=] { return trends(); },
//                  false, false, onSelectDates, onTapFilters, onTapTrends, nullptr, list, pageMeta);
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/model/DatePickerheaderProtocol.hpp"
#include "VeskSDK/ui/controls/TrailingElements.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct DatePickerView : platform::View<DatePickerView>, VeskDatePickerView<DatePickerView> {
    // The header's events carry the page id alone: it takes no label and no slug.
    static constexpr std::string_view componentSlug = "";
    static inline const std::optional<std::string> viewLabel{};

    using OnSelectDates = std::function<void(const Period&)>;
    using SheetContent = std::function<platform::AnyView()>;

    // Every screen builds its header through this one constructor. The two sheet contents arrive as builders
    // (run only while their sheet shows), the screen's content as a view; all three are type-erased here. An
    // absent period is stored as both ends open; nothing else is checked or changed.
    template <class TrailingSheet, class PreTrailingSheet, class Content>
        requires std::invocable<TrailingSheet> && std::invocable<PreTrailingSheet>
    DatePickerView(std::optional<Period> initialDates, std::shared_ptr<Config> config,
                   std::shared_ptr<const DatePickerheaderProtocol> header, std::optional<std::string> title,
                   std::optional<std::string> trailingIcon, std::optional<TrailingElements> trailingType,
                   std::optional<std::string> trailingIconBadge, platform::Binding<bool> trailingSheetIsPresented,
                   TrailingSheet trailingSheetContent, std::optional<std::string> preTrailingIcon,
                   std::optional<TrailingElements> preTrailingType, std::optional<std::string> preTrailingIconBadge,
                   platform::Binding<bool> preTrailingSheetIsPresented, PreTrailingSheet preTrailingSheetContent,
                   bool disabled, bool hideDatePickerButton, OnSelectDates onSelectDates,
                   std::function<void()> onTapTrailingIcon, std::function<void()> onTapPreTrailingIcon,
                   std::function<void()> onDismissParentModal, Content content, PageMeta parentMeta)
        : parentMeta(std::move(parentMeta)),
          initialDates(initialDates.value_or(Period{})),
          config(std::move(config)),
          title(std::move(title)),
          disabled(disabled),
          hideDatePickerButton(hideDatePickerButton),
          onSelectDates(std::move(onSelectDates)),
          preTrailingIcon(std::move(preTrailingIcon)),
          preTrailingType(preTrailingType),
          preTrailingIconBadge(std::move(preTrailingIconBadge)),
          onTapPreTrailingIcon(std::move(onTapPreTrailingIcon)),
          trailingIcon(std::move(trailingIcon)),
          trailingType(trailingType),
          trailingIconBadge(std::move(trailingIconBadge)),
          onTapTrailingIcon(std::move(onTapTrailingIcon)),
          onDismissParentModal(std::move(onDismissParentModal)),
          content(std::move(content)),
          header(std::move(header)),
          trailingSheetIsPresented(std::move(trailingSheetIsPresented)),
          preTrailingSheetIsPresented(std::move(preTrailingSheetIsPresented)),
          trailingSheetContent(erasedBuilder(std::move(trailingSheetContent))),
          preTrailingSheetContent(erasedBuilder(std::move(preTrailingSheetContent))) {}

    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    Period initialDates;
    std::shared_ptr<Config> config;
    std::optional<std::string> title;  // drawn only without a header record and a close callback
    bool disabled = false;             // kept; nothing depends on it
    bool hideDatePickerButton = false;
    OnSelectDates onSelectDates;
    std::optional<std::string> preTrailingIcon;  // absent: no first end element and no first sheet
    std::optional<TrailingElements> preTrailingType;
    std::optional<std::string> preTrailingIconBadge;
    std::function<void()> onTapPreTrailingIcon;
    std::optional<std::string> trailingIcon;  // absent: no last end element and no last sheet
    std::optional<TrailingElements> trailingType;  // kept; nothing depends on it
    std::optional<std::string> trailingIconBadge;
    std::function<void()> onTapTrailingIcon;
    std::function<void()> onDismissParentModal;  // set: the header block starts with a close row
    platform::AnyView content;
    std::shared_ptr<const DatePickerheaderProtocol> header;
    platform::Binding<bool> trailingSheetIsPresented;
    platform::Binding<bool> preTrailingSheetIsPresented;
    SheetContent trailingSheetContent;
    SheetContent preTrailingSheetContent;
    platform::State<bool> datePickerIsVisible{false};
    platform::State<Period> dates{Period{}};

    // The popup stays shut while either transaction date is unknown (read at each tap).
    bool disbleDatePicker() const;
    platform::AnyView buildHeader(const std::shared_ptr<const DatePickerheaderProtocol>& header) const;
    platform::AnyView body() const;

    // Period row actions, as their taps run them.
    void tapDatePickerButton() const;
    void selectDates(const std::vector<std::optional<platform::Date>>& picked) const;
    void tapDone() const;

private:
    template <class F>
    static SheetContent erasedBuilder(F builder) {
        return [builder = std::move(builder)] { return platform::AnyView(builder()); };
    }

    bool amountIsRed(const DatePickerheaderProtocol* record) const;
    platform::AnyView titleRow() const;
    platform::AnyView modalTitleRow(const DatePickerheaderProtocol* record) const;
    platform::AnyView recordPart(const DatePickerheaderProtocol& record) const;
    platform::AnyView periodRow() const;
    platform::AnyView datePickerButton() const;
    platform::AnyView endElement(const std::string& icon, bool asTrendsAction, std::optional<std::string> badge,
                                 std::function<void()> onTap, platform::Binding<bool> sheetIsPresented,
                                 SheetContent sheetContent) const;
    platform::AnyView pickerPopupContent() const;
};

}  // namespace vesk
