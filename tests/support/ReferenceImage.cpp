// The directories of the reference pictures, and where each case starts counting the pictures made on the main thread
// (ReferenceImage.hpp, which needs the view engine: the support library does not link it).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "platform/foundation/Image.hpp"

namespace testsupport {

std::uint64_t& mainThreadPicturesSeen();

namespace {

// Each case counts the pictures made on the main thread from its own start.
class MainThreadPicturesAtStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        mainThreadPicturesSeen() = platform::picturesMadeOnMainThread();
    }
};

[[maybe_unused]] const bool countedFromEachCase = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new MainThreadPicturesAtStart);
    return true;
}();

}  // namespace

std::uint64_t& mainThreadPicturesSeen() {
    static std::uint64_t seen = 0;
    return seen;
}

std::filesystem::path referencesDir() { return VESK_REFERENCES_DIR; }
std::filesystem::path referenceFailuresDir() { return VESK_REFERENCE_FAILURES_DIR; }
std::filesystem::path defaultScreenshotsDir() { return VESK_SCREENSHOTS_DEFAULT_DIR; }

}  // namespace testsupport
