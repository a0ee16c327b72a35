/*
 * Feeds the shared dropdown layout. The field's text is read from the caller's binding at each
 * drawing, the box takes the palette's hint colour, and no error line is drawn. A tap on a row
 * goes through `select`, which writes the binding, runs the commit, closes the list and reports
 * the option.
 */
#include "VeskSDK/ui/controls/VeskAccountDropdown.hpp"

#include "VeskSDK/ui/controls/DropdownLayout.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"

namespace vesk {

VeskAccountDropdown::VeskAccountDropdown(std::shared_ptr<Config> config, std::optional<std::string> label,
                                         std::optional<std::string> placeholder, std::vector<Account> options,
                                         OnCommit onCommit, platform::Binding<std::optional<Account>> selectedOption,
                                         std::optional<std::string> viewLabel, PageMeta parentMeta)
    : viewLabel(std::move(viewLabel)), parentMeta(std::move(parentMeta)), config(std::move(config)),
      label(std::move(label)), placeholder(std::move(placeholder)), options(std::move(options)),
      onCommit(std::move(onCommit)), selectedOption(std::move(selectedOption)) {}

platform::Color VeskAccountDropdown::activeColor() const {
    return paletteColor(paletteFor(*config, *colorScheme).hint);
}

std::string VeskAccountDropdown::shownText() const {
    auto selected = selectedOption.get();
    return dropdownShownText(selected ? std::optional(selected->label()) : std::nullopt, !options.empty(),
                             placeholder);
}

void VeskAccountDropdown::select(const Account& account) const {
    selectedOption.set(account);
    if (onCommit) onCommit(account);
    // The binding is written before `onCommit` runs, and the list closes only after both.
    isOpen.set(false);
    // The name the binding holds now: a caller's binding may have kept or changed what was written.
    auto held = selectedOption.get();
    reportOptionTapped(held ? held->label() : std::string());
}

platform::AnyView VeskAccountDropdown::body() const {
    // The empty option list is filled from `options` by the templated layout. The clear error
    // colour is never seen, because no error is passed.
    return dropdownLayout(*this, DropdownLook{label, shownText(), std::nullopt, activeColor(), {}, *isOpen,
                                              std::nullopt, platform::Color::clear});
}

}  // namespace vesk
