/*
 * Holds the process-wide photo picker and always delivers a picker's completion later on the main
 * queue. presentCurrent falls back to completing with nothing when no picker is installed.
 * FakePhotoPicker keeps one pending completion that pick or pickNothing ends, or that a newer
 * presentation replaces.
 */
#include "platform/ui/native/PhotoPicker.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace platform {

namespace {
std::shared_ptr<PhotoPicker>& installed() {
    // Empty until setCurrent installs a picker.
    static std::shared_ptr<PhotoPicker> picker;
    return picker;
}
void completeLater(PhotoPicker::Completion completion, std::optional<RasterImage> result) {
    // A null completion is dropped rather than posted.
    if (!completion) return;
    // Posting instead of calling means the completion runs after present returns.
    MainQueue::shared().post([completion = std::move(completion), result = std::move(result)] { completion(result); });
}
}  // namespace

std::shared_ptr<PhotoPicker> PhotoPicker::current() { return installed(); }

void PhotoPicker::setCurrent(std::shared_ptr<PhotoPicker> picker) { installed() = std::move(picker); }

void PhotoPicker::presentCurrent(const PhotoPickerConfiguration& configuration, Completion completion) {
    if (auto picker = current())
        picker->present(configuration, std::move(completion));
    else
        completeLater(std::move(completion), std::nullopt);
}

void FakePhotoPicker::present(const PhotoPickerConfiguration& configuration, Completion completion) {
    presentations_.push_back(configuration);
    // A picker shows one presentation at a time: a second one replaces the first, which ends with nothing.
    if (pending_) completeLater(std::move(pending_), std::nullopt);
    // A null completion becomes a no-op, so the presentation still counts as open and pick still
    // answers true.
    pending_ = completion ? std::move(completion) : Completion([](std::optional<RasterImage>) {});
}

bool FakePhotoPicker::pick(RasterImage image) { return finish(std::move(image)); }

bool FakePhotoPicker::pickNothing() { return finish(std::nullopt); }

bool FakePhotoPicker::finish(std::optional<RasterImage> result) {
    if (!pending_) return false;
    // pending_ is cleared before the completion runs, so that completion may present again without
    // being replaced.
    completeLater(std::exchange(pending_, nullptr), std::move(result));
    return true;
}

}  // namespace platform
