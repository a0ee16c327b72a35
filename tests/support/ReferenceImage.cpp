#include <filesystem>

namespace testsupport {

std::filesystem::path referencesDir() { return VESK_REFERENCES_DIR; }
std::filesystem::path referenceFailuresDir() { return VESK_REFERENCE_FAILURES_DIR; }
std::filesystem::path defaultScreenshotsDir() { return VESK_SCREENSHOTS_DEFAULT_DIR; }

}  // namespace testsupport
