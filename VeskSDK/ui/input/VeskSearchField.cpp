/*
 * Builds the search box view. body stacks the optional localized label, the box and the optional
 * localized error line. box layers an outlined or filled rounded shape under a row of an optional
 * leading icon, the native field and a trailing slot. The native field is a VeskField over a
 * VeskPaddedField. Its configuration writes edits into `text`, forwards them to `onValueChanged`,
 * lets emojiRuleAccepts judge each replacement, commits on any end of editing, and drops the focus
 * on Return. Focus lives in the `isTextFieldFocused` state, which both the field's binding and
 * setTextFieldFocused write.
 */
#include "VeskSDK/ui/input/VeskSearchField.hpp"

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/input/EmojiRule.hpp"
#include "VeskSDK/ui/input/PreferredFont.hpp"
#include "VeskSDK/ui/input/VeskField.hpp"
#include "VeskSDK/ui/input/VeskPaddedField.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;

namespace {
constexpr auto errorImageName = "vesk_sdk_asset_textfield_error";
}

// A missing error binding becomes a constant nil, so every later error.get() needs no check and
// simply yields nothing.
VeskSearchField::VeskSearchField(std::shared_ptr<Config> config, std::optional<std::string> label,
                                 std::optional<std::string> placeholder, std::optional<std::string> icon,
                                 std::optional<std::string> trailingText, platform::Binding<std::string> text,
                                 std::optional<ErrorBinding> error, std::function<void()> onCommit,
                                 std::function<void(const std::string&)> onValueChanged, bool isNumeric,
                                 std::optional<std::string> viewLabel, PageMeta parentMeta)
    : viewLabel(std::move(viewLabel)), parentMeta(std::move(parentMeta)), config(std::move(config)),
      label(std::move(label)), placeholder(std::move(placeholder)), icon(std::move(icon)),
      trailingText(std::move(trailingText)), text(std::move(text)),
      error(error.value_or(ErrorBinding::constant(std::nullopt))), onCommit(std::move(onCommit)),
      onValueChanged(std::move(onValueChanged)), isNumeric(isNumeric) {}

// Every call reports, even when the value did not change: false given twice gives two lost-focus
// reports.
void VeskSearchField::setTextFieldFocused(bool focused) const {
    isTextFieldFocused.set(focused);
    if (*isTextFieldFocused)
        reportFocus();
    else
        reportLostFocus();
}

AnyView VeskSearchField::body() const {
    const auto& palette = *config->palette(*colorScheme);
    std::vector<AnyView> rows;
    if (label)
        rows.push_back(platform::Text(tr(*label))
                           .font(config->hint())
                           .foregroundColor(asColor(config->searchfieldColors(*colorScheme)->foreground))
                           .padding(platform::Edges::bottom, config->global->searchfields->labelPadding));
    rows.push_back(box());
    // The line shows only while the binding holds a value, and that value is used as the
    // localization key.
    if (auto message = error.get())
        rows.push_back(platform::Text(tr(*message)).font(config->hint()).foregroundColor(asColor(palette.error)));
    return platform::VStack(platform::HorizontalAlignment::leading, std::move(rows));
}

AnyView VeskSearchField::box() const {
    const auto& section = *config->global->searchfields;
    const auto& colors = *config->searchfieldColors(*colorScheme);
    bool focused = *isTextFieldFocused;
    platform::RoundedRectangle shape(section.radius, platform::RoundedCornerStyle::continuous);
    AnyView background;
    // An outlined box colours its stroke by focus, and any error overrides both colours. A filled
    // box changes only for focus, and an empty focused background falls back to the plain one.
    if (section.outlined) {
        std::string outline = focused ? colors.focusedOutline : colors.outline;
        if (error.get()) outline = config->palette(*colorScheme)->error;
        background = shape.stroke(asColor(outline), platform::StrokeStyle{section.border});
    } else {
        background = shape.fill(
            asColor(focused && !colors.focusedBackground.empty() ? colors.focusedBackground : colors.background));
    }
    std::vector<AnyView> row;
    // The icon leads only when the section asks for that; otherwise trailingSlot shows it at the
    // end.
    if (icon && section.prependSearchIcon) row.push_back(iconImage(*icon));
    // The caret: the error colour while an error shows, else the text colour.
    const auto& palette = *config->palette(*colorScheme);
    row.push_back(nativeField().accentColor(asColor(error.get() ? palette.error : palette.foreground)));
    if (auto trailing = trailingSlot()) row.push_back(*trailing);
    AnyView content = platform::HStack(std::move(row))
                          .padding(platform::Edges::horizontal, section.horizontalPadding);
    // The shape sits under the row and takes its size. fixedSize(false, true) keeps the height at
    // the content's own while the width stretches.
    return platform::ZStack({background, content})
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .alignment = platform::Alignment::leading})
        .fixedSize(false, true);
}

AnyView VeskSearchField::iconImage(const std::string& name) const {
    // Scaled to fit, at the asset's own size: the box is as tall as its content, so nothing else bounds it.
    return AnyView(Config::loadImage(name, Config::resourceBundle()).resizable().scaledToFit())
        .fixedSize()
        .foregroundColor(platform::Color::gray);
}

// Order of precedence: error icon, then trailing icon, then trailing text. With an error and
// trailingText both set, only the error icon shows.
std::optional<AnyView> VeskSearchField::trailingSlot() const {
    if (error.get()) return iconImage(errorImageName);
    if (icon && !config->global->searchfields->prependSearchIcon) return iconImage(*icon);
    if (trailingText) return AnyView(platform::Text(*trailingText).font(config->hint()));
    return std::nullopt;
}

AnyView VeskSearchField::nativeField() const {
    const auto& section = *config->global->searchfields;
    double vertical = section.verticalPadding;
    bool allowEmoji = section.allowEmoji;
    // The closures capture this copy, so they keep its bindings and callbacks rather than a
    // pointer to this view.
    auto self = *this;
    using Field = VeskField<VeskPaddedField>;
    auto configuration =
        Field::Configuration([vertical] { return std::make_shared<VeskPaddedField>(vertical, 0, vertical, 0); })
            .value(text,
                   [self](VeskPaddedField& field) {
                       // The binding has just taken the field's text; the screen hears the same text.
                       if (self.onValueChanged) self.onValueChanged(field.text());
                   })
            .focused(isTextFieldFocused.binding())
            .placeholder(placeholder)
            .font(preferredFont(config->body()))
            .allowEmoji(allowEmoji)
            .onEndedEditing([self](VeskPaddedField&, platform::DidEndEditingReason) {
                // Runs for any end of editing whatever the reason, so leaving by Return and
                // leaving any other way both commit.
                if (self.onCommit) self.onCommit();
            })
            .shouldChangeCharacters([allowEmoji](VeskPaddedField&, platform::unicode::Utf16Range,
                                                 const std::string& replacement) {
                // The whole replacement string is judged in one call, so a paste is accepted or
                // refused as a unit.
                return emojiRuleAccepts(allowEmoji, replacement);
            })
            .shouldReturn([self](VeskPaddedField&) {
                // Going through setTextFieldFocused rather than setting the state directly is what
                // makes Return report lost focus.
                self.setTextFieldFocused(false);
                return true;
            });
    return AnyView(Field(configuration)).font(config->body());
}

}  // namespace vesk
