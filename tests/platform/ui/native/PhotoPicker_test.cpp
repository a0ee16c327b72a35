/*
 * Tests `PhotoPicker`'s static entry points against a fake picker installed as the current one. A
 * pick or a cancel reaches the completion only after the manual clock's queued work runs, and
 * presenting with no picker installed completes with an empty optional.
 */
#include <gtest/gtest.h>

#include "platform/ui/native/PhotoPicker.hpp"
#include "support/ManualTime.hpp"

namespace platform::testing {
namespace {

// Installs the fake for this object's lifetime and clears it on destruction, so later tests start
// with no picker.
struct InstalledFakePicker {
    InstalledFakePicker() { PhotoPicker::setCurrent(fake); }
    ~InstalledFakePicker() { PhotoPicker::setCurrent(nullptr); }
    vesk::testing::ManualTime time;
    std::shared_ptr<FakePhotoPicker> fake = std::make_shared<FakePhotoPicker>();
    std::vector<std::optional<RasterImage>> results;
    PhotoPicker::Completion completion() {
        // Captures `this`, so results are appended to this fixture in the order they complete.
        return [this](std::optional<RasterImage> image) { results.push_back(std::move(image)); };
    }
};

TEST(PhotoPicker, APickedImageComesBackOnTheMainQueue) {
    InstalledFakePicker picker;
    // Empty options give a selection limit of 1 and the images filter.
    PhotoPicker::presentCurrent({}, picker.completion());
    ASSERT_TRUE(picker.fake->isPresented());
    EXPECT_EQ(picker.fake->presentations().front().selectionLimit, 1);
    EXPECT_EQ(picker.fake->presentations().front().filter, PhotoPickerFilter::images);

    EXPECT_TRUE(picker.fake->pick(RasterImage(2, 1, std::vector<std::uint8_t>(8, 255))));
    EXPECT_TRUE(picker.results.empty());  // never inline
    picker.time.runUntilIdle();
    ASSERT_EQ(picker.results.size(), 1u);
    ASSERT_TRUE(picker.results[0].has_value());
    EXPECT_EQ(picker.results[0]->width(), 2);
    EXPECT_FALSE(picker.fake->isPresented());
    // Once the picker has closed, a further pick is refused.
    EXPECT_FALSE(picker.fake->pick(RasterImage()));  // nothing open any more
}

TEST(PhotoPicker, CancellingOrHavingNoPickerCompletesWithNothing) {
    InstalledFakePicker picker;
    PhotoPicker::presentCurrent({}, picker.completion());
    picker.fake->pickNothing();
    // With no picker installed, presenting still completes, with nothing. Both results wait for
    // `runUntilIdle`.
    PhotoPicker::setCurrent(nullptr);
    PhotoPicker::presentCurrent({}, picker.completion());
    picker.time.runUntilIdle();
    ASSERT_EQ(picker.results.size(), 2u);
    EXPECT_FALSE(picker.results[0].has_value());
    EXPECT_FALSE(picker.results[1].has_value());
}

}  // namespace
}  // namespace platform::testing
