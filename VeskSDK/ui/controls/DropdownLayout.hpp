#pragma once
// The look both dropdowns share: an optional caption, the field box (the shown text with a chevron and, while
// open, a divider and one row per option, all inside one rounded outline or fill that grows with the list) and
// an optional error line below it. The dropdowns own the state and the taps; this only lays them out.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct DropdownLook {
    std::optional<std::string> label;          // caption, shown verbatim
    std::string shownText;                     // the field's text, already localized
    std::optional<platform::Color> textColor;  // absent: the default text colour
    platform::Color activeColor;               // outline or fill of the box
    std::vector<std::string> optionLabels;     // looked up as localization keys; filled from the options
    bool isOpen = false;
    std::optional<std::string> error;  // looked up as a localization key, drawn in `errorColor`
    platform::Color errorColor;
};

platform::AnyView dropdownLayout(const Config& config, const DropdownLook& look, std::function<void()> onToggle,
                                 std::function<void(std::size_t index)> onSelect);

// The field's text, first match wins: the selected option's label, "no options" for an empty list, the
// placeholder as given, "choose one".
std::string dropdownShownText(const std::optional<std::string>& selectedLabel, bool hasOptions,
                              const std::optional<std::string>& placeholder);

// Lays out a dropdown with its taps wired: the field flips `isOpen` and reports the state it left the list in
// ("open" or "closed"); an option row hands its option to the dropdown's `select`.
template <class Dropdown>
platform::AnyView dropdownLayout(const Dropdown& dropdown, DropdownLook look) {
    for (const auto& option : dropdown.options) look.optionLabels.push_back(Dropdown::optionLabel(option));
    return dropdownLayout(
        *dropdown.config, look,
        [dropdown] {
            dropdown.isOpen.set(!*dropdown.isOpen);
            dropdown.reportTapped(*dropdown.isOpen ? "open" : "closed");
        },
        [dropdown](std::size_t index) {
            if (index < dropdown.options.size()) dropdown.select(dropdown.options[index]);
        });
}

}  // namespace vesk
