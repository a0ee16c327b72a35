#pragma once
// Which font families this machine has, as fontconfig (under the text measurer) knows them.
#include <string_view>

namespace platform {

// True when a family of that name (compared as fontconfig does: case and spacing aside) is installed.
bool fontFamilyInstalled(std::string_view family);

// Loads fontconfig's configuration for the process, once: whatever asks fontconfig first (a family lookup, pango's
// font map) calls it before.
void loadFontConfiguration();

}  // namespace platform
