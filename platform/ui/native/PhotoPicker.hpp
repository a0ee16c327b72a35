#pragma once
// The system photo picker, as a service the host provides (it owns the photo library and the picker's
// screens) and tests replace with FakePhotoPicker. Presenting always ends in exactly one completion, run on the
// main queue after `present` returns: the picked image, or nothing when the user cancelled, the pick was no
// image or it could not be loaded. With no picker installed, presenting completes with nothing.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Image.hpp"

namespace platform {

enum class PhotoPickerFilter { images, any };

struct PhotoPickerConfiguration {
    int selectionLimit = 1;
    PhotoPickerFilter filter = PhotoPickerFilter::images;
};

class PhotoPicker {
public:
    using Completion = std::function<void(std::optional<RasterImage>)>;
    virtual ~PhotoPicker() = default;

    virtual void present(const PhotoPickerConfiguration& configuration, Completion completion) = 0;

    // The picker of the process (none until the host or a test installs one).
    static std::shared_ptr<PhotoPicker> current();
    static void setCurrent(std::shared_ptr<PhotoPicker> picker);
    // Presents with the current picker, or completes with nothing when there is none.
    static void presentCurrent(const PhotoPickerConfiguration& configuration, Completion completion);
};

// A picker a test drives: it records each presentation, then the test picks an image, a non-image or cancels.
class FakePhotoPicker final : public PhotoPicker {
public:
    void present(const PhotoPickerConfiguration& configuration, Completion completion) override;

    bool isPresented() const { return static_cast<bool>(pending_); }
    const std::vector<PhotoPickerConfiguration>& presentations() const { return presentations_; }

    // Each ends the open presentation (false when none is open); the completion runs on the main queue.
    bool pick(RasterImage image);
    bool pickNothing();  // a cancel, a pick that is no image, or a failed load: all complete with nothing

private:
    bool finish(std::optional<RasterImage> result);
    std::vector<PhotoPickerConfiguration> presentations_;
    Completion pending_;
};

}  // namespace platform
