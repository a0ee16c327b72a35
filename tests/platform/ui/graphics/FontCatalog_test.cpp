#include <gtest/gtest.h>

#include "platform/ui/graphics/FontCatalog.hpp"

namespace {

// The project's own font packages are installed wherever it builds (scripts/setup.sh).
TEST(FontCatalog, KnowsTheInstalledFamiliesByName) {
    const std::pair<const char*, bool> cases[] = {
        {"DejaVu Sans", true},
        {"dejavu sans", true},
        {"Noto Sans", true},
        {"No Such Family 42", false},
        {"", false},
    };
    for (const auto& [family, installed] : cases) EXPECT_EQ(platform::fontFamilyInstalled(family), installed) << family;
}

}  // namespace
