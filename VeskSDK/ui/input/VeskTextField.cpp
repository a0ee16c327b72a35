/*
 * Builds the kit's general text input view: an optional localized label, a rounded box holding one
 * input with an optional trailing element, and an optional localized error line. body picks the
 * input: numeric fields get buildNumericField, multiline non-numeric ones get buildTextEditor, and
 * the rest get buildTextField. The first and last of these share baseConfiguration over a
 * VeskPaddedField. For numeric fields the constructor wraps `error` so that an amount-range error
 * computed from `text` takes precedence over the caller's error. Focus lives in
 * `isTextFieldFocused`: setTextFieldFocused writes it and reports, and a tap anywhere on the view
 * asks for focus after a delay.
 */
#include "VeskSDK/ui/input/VeskTextField.hpp"

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/input/DecimalFilter.hpp"
#include "VeskSDK/ui/input/PreferredFont.hpp"
#include "VeskSDK/ui/input/VeskEditor.hpp"
#include "VeskSDK/ui/input/VeskField.hpp"
#include "VeskSDK/ui/input/VeskPaddedField.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

namespace {

using platform::AnyView;
using Field = VeskField<VeskPaddedField>;
using Configuration = Field::Configuration;

// How long a tap on the field waits before it gives the input the focus.
constexpr double tapFocusDelay = 0.5;

platform::Color hexColor(const std::string& hex) { return asColor(hex); }

// Used when the caller gives no error binding: it always reads nil and ignores writes, so only the
// numeric range error can then appear.
platform::Binding<std::optional<std::string>> noError() {
    return platform::Binding<std::optional<std::string>>::constant(std::nullopt);
}

}  // namespace

VeskTextField::VeskTextField(std::shared_ptr<Config> config, std::optional<std::string> label,
                             std::optional<std::string> placeholder, std::optional<std::string> icon,
                             std::optional<std::string> trailingText, platform::Binding<std::string> text,
                             std::optional<platform::Binding<std::optional<std::string>>> error,
                             std::function<void()> onCommit, std::function<void()> onTap,
                             std::function<void(const std::string&)> onValueChanged, bool isNumeric, bool isMultiline,
                             std::optional<std::string> viewLabel, PageMeta parentMeta)
    : viewLabel(std::move(viewLabel)), parentMeta(std::move(parentMeta)), config(std::move(config)),
      label(std::move(label)), placeholder(std::move(placeholder)), icon(std::move(icon)),
      trailingText(std::move(trailingText)), text(std::move(text)), error(error ? *error : noError()),
      onCommit(std::move(onCommit)), onTap(std::move(onTap)), onValueChanged(std::move(onValueChanged)),
      isNumeric(isNumeric), isMultiline(isMultiline) {
    // An amount above what the kit sends is the field's own error, shown before any its owner gives (which would
    // ask for an amount the customer has typed).
    if (isNumeric) {
        // Copies of the caller's binding and the text are taken before `error` is replaced. A
        // getter that read this->error would end up reading itself.
        const platform::Binding<std::optional<std::string>> given = this->error;
        const platform::Binding<std::string> held = this->text;
        // Writes go only to the caller's binding. The range error cannot be cleared by a set,
        // because it is recomputed from the text on each read.
        this->error = platform::Binding<std::optional<std::string>>(
            [given, held] {
                // The range error wins whenever amountRangeError gives one for the held text, and
                // the caller's message stays hidden until the amount is back in range. Otherwise
                // the caller's value passes through, nil or not.
                std::optional<std::string> own = amountRangeError(held.get());
                return own ? own : given.get();
            },
            [given](const std::optional<std::string>& value) { given.set(value); });
    }
}

// Colours -----------------------------------------------------------------------------------------------------------

platform::Color VeskTextField::fgColor() const { return hexColor(config->textfieldColors(*colorScheme)->foreground); }

// The error colour comes first, whether or not the field is focused.
platform::Color VeskTextField::outlineColor() const {
    if (error.get()) return hexColor(config->palette(*colorScheme)->error);
    const auto& colors = *config->textfieldColors(*colorScheme);
    return hexColor(*isTextFieldFocused ? colors.focusedOutline : colors.outline);
}

platform::Color VeskTextField::bgColor() const {
    const auto& colors = *config->textfieldColors(*colorScheme);
    // Only the background falls back to its unfocused colour; an empty focused outline stays clear.
    if (*isTextFieldFocused && !colors.focusedBackground.empty()) return hexColor(colors.focusedBackground);
    return hexColor(colors.background);
}

// Focus -------------------------------------------------------------------------------------------------------------

void VeskTextField::setTextFieldFocused(bool focused) const {
    // Every call reports, even when the value did not change: two calls with false give two
    // lost-focus reports.
    isTextFieldFocused.set(focused);
    if (*isTextFieldFocused)
        reportFocus();
    else
        reportLostFocus();
}

// Inputs ------------------------------------------------------------------------------------------------------------

namespace {

// What the three inputs over the native field share: the field, placeholder, font, focus and end of editing.
Configuration baseConfiguration(const Config& config, const std::optional<std::string>& placeholder,
                                platform::Binding<bool> focused, std::function<void()> onCommit) {
    // Only the top and bottom are padded in the native field; for single-line inputs the
    // horizontal spacing comes from the row padding in body.
    double vertical = config.global->textfields->verticalPadding;
    return Configuration([vertical] { return std::make_shared<VeskPaddedField>(vertical, 0, vertical, 0); })
        .placeholder(placeholder)
        .font(preferredFont(config.body()))
        .focused(std::move(focused))
        .onEndedEditing([onCommit = std::move(onCommit)](VeskPaddedField&, platform::DidEndEditingReason) {
            // Any end of editing commits, whatever the reason, Return included.
            if (onCommit) onCommit();
        });
}

}  // namespace

AnyView VeskTextField::buildTextField() const {
    bool allowEmoji = config->global->textfields->allowEmoji;
    // The copy lets shouldReturn reach setTextFieldFocused and its focus binding after this view
    // value is gone.
    auto self = *this;
    auto configuration =
        baseConfiguration(*config, placeholder, isTextFieldFocused.binding(), onCommit)
            .value(text,
                   [text = text, onValueChanged = onValueChanged](VeskPaddedField& field) {
                       // The binding is written first and the same text is then handed to
                       // onValueChanged, so a listener that reads the binding sees the value it
                       // was given.
                       text.set(field.text());
                       if (onValueChanged) onValueChanged(field.text());
                   })
            .allowEmoji(allowEmoji)
            .shouldChangeCharacters([allowEmoji](VeskPaddedField&, platform::unicode::Utf16Range,
                                                 const std::string& replacement) {
                // With allowEmoji set, every replacement passes; otherwise any replacement
                // containing an emoji is refused whole, so a paste is refused as a unit.
                return allowEmoji || !containsEmoji(replacement);
            })
            .shouldReturn([self](VeskPaddedField&) {
                // Going through setTextFieldFocused is what makes Return report lost focus.
                self.setTextFieldFocused(false);
                return true;
            });
    return Field(configuration);
}

AnyView VeskTextField::buildNumericField() const {
    // Each keystroke is read as an amount (see typedAmountText): a refused one leaves what the field held, shown
    // again at once. The field shows what it holds in the customer's marks (shownAmountText); the binding holds it as
    // it is sent.
    const platform::Binding<std::string> bound = text;
    const std::function<void(const std::string&)> changed = onValueChanged;
    auto configuration = baseConfiguration(*config, placeholder, isTextFieldFocused.binding(), onCommit)
                             .value(
                                 [bound](VeskPaddedField& field) {
                                     // Refreshes the field from the binding and sets the text only
                                     // when it differs from the formatted value, so a matching
                                     // field is left untouched.
                                     const std::string shown = shownAmountText(bound.get());
                                     if (field.text() != shown) field.setText(shown);
                                 },
                                 [bound, changed](VeskPaddedField& field) {
                                     // Trace: the binding holds "12" and the customer types a
                                     // refused key. typedAmountText gives back "12", the field is
                                     // reset to shownAmountText("12"), and since kept equals held,
                                     // neither the binding nor onValueChanged is touched.
                                     const std::string held = bound.get();
                                     const std::string kept = typedAmountText(field.text(), held);
                                     const std::string shown = shownAmountText(kept);
                                     if (field.text() != shown) field.setText(shown);
                                     // Only a real change of the held amount reaches the binding
                                     // and onValueChanged; reformatting the shown text alone fires
                                     // nothing.
                                     if (kept == held) return;
                                     bound.set(kept);
                                     if (changed) changed(kept);
                                 })
                             .keyboardType(platform::KeyboardType::decimalPad)
                             .autocapitalizationType(platform::AutocapitalizationType::none)
                             .autocorrectionType(platform::AutocorrectionType::no);
    return Field(configuration);
}

AnyView VeskTextField::buildTextEditor() const {
    const auto& fields = *config->global->textfields;
    auto onCommit = this->onCommit;
    // An absent placeholder becomes an empty string. The editor gets the horizontal padding
    // itself, which is why body adds no row padding around a multiline input.
    return VeskEditor(placeholder.value_or(""), isTextFieldFocused.binding(),
                      [onCommit] {
                          if (onCommit) onCommit();
                      },
                      platform::EdgeInsets{fields.verticalPadding, fields.horizontalPadding, fields.verticalPadding,
                                           fields.horizontalPadding},
                      config, text, 100)
        .font(config->body());
}

// Layout ------------------------------------------------------------------------------------------------------------

AnyView VeskTextField::trailingElement() const {
    // Built only when needed, since it dereferences trailingText. The final branch is reached only
    // without error or icon, and body calls this only when one of error, icon or trailingText is
    // set, so trailingText is present there.
    const auto unit = [this] { return platform::Text(*trailingText).font(config->hint()); };
    // Cases: an error with trailingText gives the unit followed by the error icon; an error alone
    // gives the error icon; an icon without an error gives the icon and drops trailingText;
    // otherwise the unit alone.
    if (error.get() || icon) {
        auto image = error.get() ? Config::loadImage("vesk_sdk_asset_textfield_error", Config::resourceBundle())
                                 : Config::loadImage(*icon, Config::resourceBundle());
        // Template rendering is what lets foregroundColor tint the asset gray.
        AnyView picture = image.renderingMode(platform::Image::RenderingMode::template_)
                              .aspectRatio(platform::ContentMode::fit)
                              .foregroundColor(platform::Color::systemGray);
        // The error icon joins the unit rather than replacing it: a figure without its unit reads as another one.
        if (error.get() && trailingText)
            return platform::HStack(platform::VerticalAlignment::center, std::nullopt, {unit(), picture});
        return picture;
    }
    return unit();
}

AnyView VeskTextField::body() const {
    const auto& fields = *config->global->textfields;
    const auto& palette = *config->palette(*colorScheme);
    bool hasError = error.get().has_value();
    // A numeric field never uses the editor, even with isMultiline set.
    bool multiline = isMultiline && !isNumeric;

    std::vector<AnyView> rows;
    if (label)
        rows.push_back(platform::Text(tr(*label))
                           .font(config->hint())
                           .foregroundColor(fgColor())
                           .padding(platform::Edges::bottom, fields.labelPadding));

    AnyView input = isNumeric ? buildNumericField() : multiline ? buildTextEditor() : buildTextField();
    // The caret: the error colour while an error shows, else the text colour.
    input = input.accentColor(hexColor(hasError ? palette.error : palette.foreground));
    std::vector<AnyView> line{input.font(config->body())};
    // The trailing element joins the row only when there is something to show. In a multiline box
    // it gets the trailing padding that the row itself leaves out.
    if (hasError || icon || trailingText)
        line.push_back(trailingElement().padding(platform::Edges::trailing, multiline ? fields.horizontalPadding : 0));
    platform::RoundedRectangle shape(fields.radius, platform::RoundedCornerStyle::continuous);
    // An outlined box strokes with outlineColor, which follows error and focus; a filled box uses
    // bgColor, which follows focus alone.
    AnyView background = fields.outlined ? shape.stroke(outlineColor(), fields.border) : shape.fill(bgColor());
    rows.push_back(platform::ZStack({
                       background,
                       platform::HStack(platform::VerticalAlignment::center, std::nullopt, std::move(line))
                           .padding(platform::Edges::horizontal, multiline ? 0 : fields.horizontalPadding),
                   })
                       .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                      .alignment = platform::Alignment::leading})
                       .fixedSize(false, true));

    // Shown only while `error` has a value, which for numeric fields may be the range error rather
    // than the caller's.
    if (hasError)
        rows.push_back(platform::Text(tr(*error.get())).font(config->hint()).foregroundColor(hexColor(palette.error)));

    auto self = *this;
    // The rectangle content shape makes the whole stack hit-testable, gaps included, so a tap on
    // the label, the box or the error line counts.
    return platform::VStack(platform::HorizontalAlignment::leading, 0, std::move(rows))
        .contentShape(platform::AnyShape(platform::Rectangle()))
        .onTapGesture([self] {
            // The focus is checked again after the delay, so a field that gained focus in the
            // meantime is neither set nor reported a second time.
            platform::MainQueue::shared().postAfter(platform::Seconds(tapFocusDelay), [self] {
                if (!*self.isTextFieldFocused) self.setTextFieldFocused(true);
            });
        });
}

}  // namespace vesk
