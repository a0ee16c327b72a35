/*
 * Lays out a dropdown field from a DropdownLook and keeps no state of its own: the caller holds
 * whether the list is open and what is chosen, and learns of taps through onToggle and onSelect.
 * The field button shows the look's text beside a chevron. While the look is open, a divider and
 * one button per option follow inside the same box, with an optional label above and an optional
 * error text below. dropdownShownText picks the field's text from the selection, the options and
 * the placeholder.
 */
#include "VeskSDK/ui/controls/DropdownLayout.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::FlexibleFrame;

namespace {

constexpr double chevronWidth = 13;
constexpr double chevronHeight = 7;

// The chevron points up while the list is open and down while it is folded: swapped, never rotated.
AnyView chevron(bool up) {
    // Three points make an open V from the base corners to a tip at the middle; up puts the tip on
    // the top edge, down on the bottom.
    platform::CustomShape shape([up](const platform::Rect& r) {
        platform::Path p;
        double tipY = up ? r.minY() : r.maxY();
        double baseY = up ? r.maxY() : r.minY();
        p.moveTo({r.minX(), baseY});
        p.lineTo({r.midX(), tipY});
        p.lineTo({r.maxX(), baseY});
        return p;
    });
    platform::StrokeStyle style{2, platform::LineCap::round, platform::LineJoin::round};
    return shape.stroke(platform::Color::gray, style).frame(chevronWidth, chevronHeight).padding(2);
}

// A row's text: leading, taking the whole width, every point of it tappable.
AnyView rowText(std::string text, const platform::Font& font, std::optional<platform::Color> color) {
    AnyView shown = platform::Text(std::move(text)).font(font);
    // Without a colour the text keeps the inherited one.
    if (color) shown = shown.foregroundColor(*color);
    // The content shape makes the empty space beside the text tappable too.
    return shown.frame(FlexibleFrame{.maxWidth = platform::infinity, .alignment = platform::Alignment::leading})
        .contentShape(platform::AnyShape(platform::Rectangle()));
}

AnyView boxShape(const Config& config, platform::Color color) {
    const auto& fields = *config.global->textfields;
    platform::RoundedRectangle shape(fields.radius, platform::RoundedCornerStyle::continuous);
    // Outlined fields draw only the border in the colour, at the configured width; the others are
    // filled with it.
    if (fields.outlined) return shape.stroke(color, platform::StrokeStyle{fields.border});
    return shape.fill(color);
}

}  // namespace

AnyView dropdownLayout(const Config& config, const DropdownLook& look, std::function<void()> onToggle,
                       std::function<void(std::size_t index)> onSelect) {
    // With no options the field is disabled, so an empty list cannot be toggled open from it.
    auto field = platform::Button([onToggle] { onToggle(); },
                                  platform::HStack({rowText(look.shownText, config.actionFont(), look.textColor),
                                                    chevron(look.isOpen)}))
                     .disabled(look.optionLabels.empty());

    std::vector<AnyView> boxRows{field};
    if (look.isOpen) {
        boxRows.push_back(platform::Divider().padding(platform::Edges::top, 16));
        int count = static_cast<int>(look.optionLabels.size());
        // Each button hands back its position in optionLabels, and the labels are translated
        // before they show.
        boxRows.push_back(platform::ForEach(count, [&](int i) {
            auto index = static_cast<std::size_t>(i);
            return platform::Button([onSelect, index] { onSelect(index); },
                                    rowText(tr(look.optionLabels[index]), config.actionFont(), std::nullopt).padding());
        }));
    }
    auto box = platform::VStack(std::move(boxRows))
                   .padding()
                   .frame(FlexibleFrame{.maxWidth = platform::infinity, .alignment = platform::Alignment::leading})
                   .background(boxShape(config, look.activeColor));

    std::vector<AnyView> rows;
    if (look.label) rows.push_back(platform::Text(*look.label).font(config.hint()));
    rows.push_back(box);
    // The error text is translated and shown in errorColor below the box.
    if (look.error) rows.push_back(platform::Text(tr(*look.error)).font(config.hint()).foregroundColor(look.errorColor));
    return platform::VStack(platform::HorizontalAlignment::leading, std::nullopt, std::move(rows))
        .fixedSize(false, true);
}

std::string dropdownShownText(const std::optional<std::string>& selectedLabel, bool hasOptions,
                              const std::optional<std::string>& placeholder) {
    // Priority: the chosen label, then the no-options text, then the placeholder, then the
    // choose-one text; only the placeholder goes untranslated. With no selection and no options
    // the no-options text shows even when a placeholder is set.
    if (selectedLabel) return tr(*selectedLabel);
    if (!hasOptions) return tr("vesk_sdk_str_no_options");
    if (placeholder) return *placeholder;
    return tr("vesk_sdk_str_choose_one");
}

}  // namespace vesk
