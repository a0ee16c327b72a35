/*
 * Builds the goal type editor: a three-column grid of featured types followed by a "New" tile, the
 * label and picture fields, and a sheet with a scrolling list of every type. featuredGoalTypes
 * picks the grid's entries, and goalTypeMatches compares types by id to decide which tile or row
 * is highlighted. The tap handlers hand a chosen type to onSelect and report analytics events. The
 * sheet is bound to typePickerIsOpen: the new tile sets it, and both the close button and "Add"
 * clear it. Inside the sheet, GoalTypeRowList scrolls to the chosen row only when that choice
 * changes.
 */
#include "VeskSDK/features/goal_editor/GoalTypeEditor.hpp"

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskImagePicker.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskGridView.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/ScrollLocator.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// The grid never shows more than five types before the new tile.
constexpr std::size_t featuredCount = 5;
const platform::FlexibleFrame fullWidth{.maxWidth = platform::infinity};
const platform::FlexibleFrame fullWidthLeading{.maxWidth = platform::infinity, .alignment = platform::Alignment::leading};

// A missing type and a type without an id both give nullopt, so they match each other. This is why
// the new tile reads as selected when no type is chosen.
std::optional<std::int64_t> idOf(const std::optional<GoalType>& type) { return type ? type->id : std::nullopt; }

// The same id string, for example "goal_type_row:3" for index 3, tags each row and is the scroll
// target, so the two uses must agree.
platform::ViewID typeRowID(std::size_t index) { return platform::ViewID("goal_type_row:" + std::to_string(index)); }

// The type picker's rows in their scroll view, which brings the chosen row fully into sight when the picker opens
// and whenever another row is chosen; between those the customer's own scrolling stands.
struct GoalTypeRowList : platform::View<GoalTypeRowList> {
    // once records whether the locator has run at all; row records which chosen index it last
    // handled.
    struct Shown {
        bool once = false;
        std::optional<std::size_t> row;
    };

    std::vector<AnyView> rows;
    std::optional<std::size_t> chosenRow;
    // Which row was last brought into sight; changing it must not rebuild the list.
    platform::State<std::shared_ptr<Shown>> shown{std::make_shared<Shown>()};

    // Each row is tagged with its index id so that scrollTo can find it.
    AnyView body() const {
        std::vector<AnyView> identified;
        identified.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) identified.push_back(rows[i].id(typeRowID(i)));
        // The Shown object is mutated through the shared pointer rather than reassigned, so the
        // State never changes and recording a scroll does not rebuild the list.
        const std::shared_ptr<Shown> memo = *shown;
        const std::optional<std::size_t> chosen = chosenRow;
        return platform::ScrollView(
            platform::VStack(platform::HorizontalAlignment::center, std::move(identified))
                .background(platform::ScrollLocator([memo, chosen](const platform::ScrollHandle& handle) {
                    // The first call always passes because once starts false. Later calls scroll
                    // only when the chosen index differs from the one recorded, so the customer's
                    // own scrolling is left alone between choices.
                    if (memo->once && memo->row == chosen) return;
                    memo->once = true;
                    memo->row = chosen;
                    // With no chosen row nothing scrolls, but the empty choice is still recorded.
                    // A later choice then differs from it and does trigger a scroll.
                    if (chosen) handle.scrollTo(typeRowID(*chosen));
                })));
    }
};

}  // namespace

bool goalTypeMatches(const std::optional<GoalType>& a, const std::optional<GoalType>& b) { return idOf(a) == idOf(b); }

std::vector<std::optional<GoalType>> featuredGoalTypes(const std::vector<GoalType>& goalTypes,
                                                       const std::optional<GoalType>& selectedType) {
    // Example: with eight types and a selected type at index 6, nothing in the first five matches.
    // The entries become the selection, types 0 to 3, then the new tile, which is six in total.
    const std::size_t firstCount = std::min(goalTypes.size(), featuredCount);
    std::vector<std::optional<GoalType>> entries;
    bool selectedIsFeatured = false;
    for (std::size_t i = 0; i < firstCount; ++i) selectedIsFeatured |= goalTypeMatches(goalTypes[i], selectedType);
    // A selected type that is already among the first five, or no selection at all, takes the else
    // path and shows the first five unchanged.
    if (!selectedIsFeatured && selectedType) {
        entries.push_back(selectedType);
        // Only four list types follow the selection, which keeps the grid at five types plus the
        // new tile. With just two types this adds both.
        for (std::size_t i = 0; i < std::min(goalTypes.size(), featuredCount - 1); ++i) entries.push_back(goalTypes[i]);
    } else {
        for (std::size_t i = 0; i < firstCount; ++i) entries.push_back(goalTypes[i]);
    }
    // The trailing nullopt is the "New" tile entry that body's grid content turns into newTile.
    entries.push_back(std::nullopt);
    return entries;
}

// ------------------------------------------------------------------------------------------ taps

void GoalTypeEditor::tapTypeTile(const GoalType& type) const {
    // Focus is resigned before the choice is passed on, as in tapNewTile. The event carries the
    // type's label, or an empty string when it has none.
    resignFirstResponder();
    if (onSelect) onSelect(type);
    reportEvent(buildEvent("goal_type_tapped", type.label.value_or("")));
}

void GoalTypeEditor::tapNewTile() const {
    resignFirstResponder();
    typePickerIsOpen.set(true);
    reportEvent(buildEvent("new_goal_type_tapped"));
}

// No event is reported here: the row's tap is logged by the logTap wrapper in typeRow.
void GoalTypeEditor::tapTypeRow(const GoalType& type) const {
    if (onSelect) onSelect(type);
}

// This reports only the close tap. The sheet's onDisappear separately reports that it was closed.
void GoalTypeEditor::closePicker() const {
    typePickerIsOpen.set(false);
    reportModalTappedClose(pickerModalName);
}

// ------------------------------------------------------------------------------------------ views

AnyView GoalTypeEditor::typePicture(const GoalType& type, Edges gapEdge) const {
    // The scheme's own picture only: a missing one is not replaced by the other scheme's. A path on the back end's
    // host (as the back end lists them) is made a whole address; a whole address stays as it is.
    const std::optional<std::string>& icon = *colorScheme == platform::ColorScheme::dark ? type.iconDark : type.icon;
    if (!icon) return platform::EmptyView();
    // A relative path goes through getThemeIcon with the parent's credentials. If that yields
    // nothing, the raw path is used as it is.
    const bool wholeAddress = icon->starts_with("https://") || icon->starts_with("http://");
    const std::string url =
        wholeAddress ? *icon : type.getThemeIcon(*colorScheme, parentMeta.credentials).value_or(*icon);
    // The 8-point padding on gapEdge separates the picture from the label: below it in a tile,
    // beside it in a row.
    return ImageView(url, 37, 37, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8, std::nullopt,
                     std::nullopt, std::nullopt, platform::ContentMode::fit, config, true, false, false)
        .padding(gapEdge, 8);
}

AnyView GoalTypeEditor::typeTile(const GoalType& type) const {
    // The view is copied into the closures by value, because VeskCard may call them after this
    // method returns.
    const GoalTypeEditor self = *this;
    auto content = [self, type] {
        return AnyView(platform::VStack(platform::HorizontalAlignment::center,
                                        {self.typePicture(type, Edges::bottom),
                                         platform::Text(type.label.value_or(""))
                                             .lineLimit(1)
                                             .font(self.config->actionFont())})
                           .frame(fullWidth));
    };
    // The tile is highlighted when its id equals the selected type's id.
    return VeskCard(config, content, false, goalTypeMatches(type, selectedType), [self, type] { self.tapTypeTile(type); });
}

AnyView GoalTypeEditor::newTile() const {
    const GoalTypeEditor self = *this;
    auto content = [self] {
        const auto& palette = *self.config->palette(*self.colorScheme);
        AnyView symbol = systemSymbol("plus", 14)
                             .foregroundColor(asColor(palette.secondary))
                             .padding(8)
                             .background(platform::Circle().fill(asColor(palette.secondary, 20)))
                             .frame(30, 30);
        return AnyView(platform::VStack(platform::HorizontalAlignment::center,
                                        {symbol.padding(Edges::bottom, 8),
                                         platform::Text(tr("vesk_sdk_str_new"))
                                             .lineLimit(1)
                                             .font(self.config->actionFont())
                                             .foregroundColor(asColor(palette.secondary))})
                           .frame(fullWidth));
    };
    // Matching against nullopt makes the new tile the highlighted one whenever there is no
    // selected type, or the selected type has no id.
    return VeskCard(config, content, true, goalTypeMatches(std::nullopt, selectedType), [self] { self.tapNewTile(); });
}

AnyView GoalTypeEditor::typeRow(const GoalType& type) const {
    const GoalTypeEditor self = *this;
    auto content = [self, type] {
        return AnyView(platform::VStack(
            {platform::HStack({self.typePicture(type, Edges::trailing),
                               platform::Text(type.label.value_or("")).font(self.config->actionFont()),
                               platform::Spacer()})}));
    };
    // The tap is logged as "goal_type_tile", carrying the label when there is one and an empty
    // analytics value otherwise.
    return logTap(VeskCard(config, content, false, goalTypeMatches(type, selectedType), [self, type] { self.tapTypeRow(type); }),
                  "goal_type_tile", ownMeta(), false, type.label ? AnalyticsValue(*type.label) : AnalyticsValue())
        .padding(Edges::horizontal, 20)
        .padding(Edges::vertical, 8);
}

AnyView GoalTypeEditor::typePicker() const {
    const GoalTypeEditor self = *this;
    AnyView header = platform::ZStack(platform::Alignment::trailing,
                                      {platform::Text(tr("vesk_sdk_str_add_new_goal_type"))
                                           .font(config->h0())
                                           .frame(fullWidth),
                                       popupCloseButton(*config, *colorScheme, [self] { self.closePicker(); })})
                         .padding(Edges::horizontal, 20)
                         .padding(Edges::bottom, 14);
    GoalTypeRowList rowList;
    rowList.rows.reserve(goalTypes.size());
    for (std::size_t i = 0; i < goalTypes.size(); ++i) {
        rowList.rows.push_back(typeRow(goalTypes[i]));
        // Only the first matching index becomes chosenRow. It stays empty when nothing is
        // selected, so the list then opens without scrolling.
        if (!rowList.chosenRow && selectedType && goalTypeMatches(goalTypes[i], selectedType)) rowList.chosenRow = i;
    }
    AnyView list = logScroll(rowList, std::nullopt, ownMeta());
    // "Add" only closes the sheet. A row tap has already passed its type to the owner through
    // onSelect.
    AnyView add = VeskButton(tr("vesk_sdk_str_add"), [self] { self.typePickerIsOpen.set(false); }, config, false, false,
                             std::nullopt, "add_goal_type", ownMeta())
                      .padding(Edges::horizontal, 20)
                      .padding(Edges::bottom, 20);
    AnyView sheet = platform::VStack(platform::HorizontalAlignment::center, {header, list, add}).padding(Edges::top, 30);
    // The sheet reports its launch and its closing under pickerModalName as it appears and
    // disappears.
    return layoutDirectionality(sheet)
        .onAppear([self] { self.reportModalLaunched(self.pickerModalName); })
        .onDisappear([self] { self.reportModalClosed(self.pickerModalName); });
}

AnyView GoalTypeEditor::body() const {
    const GoalTypeEditor self = *this;
    const auto& palette = *config->palette(*colorScheme);
    // Closed, the picker builds nothing: its rows are made only while it shows.
    VeskGridView<std::optional<GoalType>> grid;
    grid.items = featuredGoalTypes(goalTypes, selectedType);
    // While the types are unread, up to five types from the mock goals fill the grid with no
    // selection. The loading look thus has the loaded grid's shape.
    if (typesUnread) {
        // Placeholder tiles where the types will be: the loading look is a grid, not a lone "New" tile.
        std::vector<GoalType> placeholders;
        for (const Goal& goal : MockData::goals())
            if (goal.type && placeholders.size() < featuredCount) placeholders.push_back(*goal.type);
        grid.items = featuredGoalTypes(placeholders, std::nullopt);
    }
    grid.columns = 3;
    grid.spacing = 16;
    // A present entry becomes a type tile; the absent entry becomes the new tile.
    grid.content = [self](const std::optional<GoalType>& entry) { return entry ? self.typeTile(*entry) : self.newTile(); };
    // The error is copied into a constant binding, so the text field displays it but cannot change
    // it.
    std::optional<std::string> fieldError = labelError;
    AnyView labelField =
        VeskTextField(config, tr("vesk_sdk_str_label_name"), std::nullopt, std::nullopt, std::nullopt, label,
                      platform::Binding<std::optional<std::string>>::constant(fieldError), nullptr, nullptr,
                      onLabelChanged, false, false, "goal_label", ownMeta());
    AnyView pictureField = VeskImagePicker(config, tr("vesk_sdk_str_image"), "vesk_sdk_asset_upload",
                                           "vesk_sdk_asset_upload_white", nullptr, onImageCommit, imageSelection,
                                           ownMeta());
    std::vector<AnyView> column{
        platform::Text(tr("vesk_sdk_str_choose_goal_type")).font(config->h1()).frame(fullWidthLeading).padding(Edges::horizontal, 20),
        (typesUnread ? loadingPlaceholder(grid, typesFailed) : AnyView(grid)).padding(Edges::horizontal, 20),
        platform::If(showTypeError && !selectedType,
                     platform::Text(tr("vesk_sdk_str_select_a_goal_type"))
                         .font(config->body())
                         .foregroundColor(asColor(palette.error))
                         .frame(fullWidthLeading)
                         .padding(20)),
        platform::Divider().padding(Edges::top, 30).padding(Edges::bottom, 25).padding(Edges::horizontal, 20),
        platform::Text(tr("vesk_sdk_str_details")).font(config->h1()).frame(fullWidthLeading).padding(Edges::horizontal, 20),
        labelField.padding(Edges::horizontal, 20).padding(Edges::top, 21),
        pictureField.padding(Edges::horizontal, 20).padding(Edges::top, 16),
    };
    // The picker sheet's visibility follows typePickerIsOpen in both directions, so dismissing the
    // sheet clears the owner's flag.
    return platform::VStack(platform::HorizontalAlignment::leading, std::move(column))
        .sheet(typePickerIsOpen, [self] { return self.typePicker(); });
}

}  // namespace vesk
