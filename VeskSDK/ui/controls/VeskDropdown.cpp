/*
 * Holds the dropdown's state and hands the drawing to dropdownLayout, which receives this view and
 * a DropdownLook built from it. shownText() and activeColor() decide the field's text and accent.
 * select() is what a picked row calls.
 */
#include "VeskSDK/ui/controls/VeskDropdown.hpp"

#include "VeskSDK/ui/controls/DropdownLayout.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"

namespace vesk {

VeskDropdown::VeskDropdown(std::shared_ptr<Config> config, std::optional<std::string> label,
                           std::optional<std::string> placeholder, std::optional<ErrorBinding> error,
                           std::vector<Option> options, OnCommit onCommit, Option selectedOption,
                           std::optional<std::string> viewLabel, PageMeta parentMeta)
    : viewLabel(std::move(viewLabel)), parentMeta(std::move(parentMeta)), config(std::move(config)),
      label(std::move(label)), placeholder(std::move(placeholder)), options(std::move(options)),
      onCommit(std::move(onCommit)), selectedOption(std::move(selectedOption)),
      error(error ? std::move(*error) : ErrorBinding::constant(std::nullopt)) {}

platform::Color VeskDropdown::activeColor() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    return paletteColor(error.get() ? palette.error : palette.hint);
}

std::string VeskDropdown::shownText() const {
    const auto& selected = *selectedOption;
    // The choice, whether any options exist, and the placeholder all go to the helper, which picks
    // the text from the three.
    return dropdownShownText(selected ? std::optional(selected->label()) : std::nullopt, !options.empty(),
                             placeholder);
}

void VeskDropdown::select(const Option& option) const {
    // The option is stored before onCommit runs, so a callback that reads the dropdown sees the
    // new choice. The list then closes and the pick is reported.
    selectedOption.set(option);
    if (onCommit) onCommit(option);
    isOpen.set(false);
    reportOptionTapped(optionLabel(option));
}

platform::AnyView VeskDropdown::body() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    // The error is read once so that both the text colour and the look's error field use the same
    // value.
    auto currentError = error.get();
    DropdownLook look{label,
                      shownText(),
                      paletteColor(currentError ? palette.error : palette.foreground),
                      activeColor(),
                      {},
                      *isOpen,
                      currentError,
                      paletteColor(palette.error)};
    return dropdownLayout(*this, std::move(look));
}

}  // namespace vesk
