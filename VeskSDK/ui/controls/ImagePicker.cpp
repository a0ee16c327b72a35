#include "VeskSDK/ui/controls/ImagePicker.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/NumberFormatter.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "platform/ui/OwnedObject.hpp"
#include "platform/ui/Shapes.hpp"

namespace vesk {

namespace {

constexpr double bytesPerMB = 1024.0 * 1024.0;
// Sizes are shown as files are: megabytes of a million bytes.
constexpr double bytesPerShownMB = 1000.0 * 1000.0;

// The sheet's content keeps the coordinator for as long as it is on screen. It lives apart from ImagePicker so
// that the coordinator's copy of its parent does not hold the coordinator in turn.
struct ImagePickerHost : platform::View<ImagePickerHost> {
    explicit ImagePickerHost(ImagePicker picker)
        : coordinator([picker] { return picker.makeCoordinator(); }) {}

    platform::OwnedObject<ImagePicker::Coordinator> coordinator;

    platform::AnyView body() const {
        // The system picker draws its own screens; the sheet only holds it.
        return platform::ColorView(platform::Color::clear).onAppear([coordinator = coordinator] {
            ImagePicker::makeUIViewController(coordinator.get());
        });
    }
};

}  // namespace

bool isWithinUploadLimit(std::size_t jpegByteCount) {
    return maxUploadSizeInMB >= static_cast<double>(jpegByteCount) / bytesPerMB;
}

std::string jpegDataURL(std::string_view jpeg) { return "data:image/jpeg;base64," + platform::base64::encode(jpeg); }

std::string uploadSizeMessage(std::size_t jpegByteCount) {
    platform::NumberFormatter megabytes;
    megabytes.setMaximumFractionDigits(1);
    return megabytes.string(static_cast<double>(jpegByteCount) / bytesPerShownMB) + " MB is greater than 2.5 MB.";
}

std::string notUploadableMessage() { return tr("vesk_sdk_str_image_not_uploadable"); }

std::shared_ptr<ImagePicker::Coordinator> ImagePicker::makeCoordinator() const {
    return std::make_shared<Coordinator>(*this);
}

platform::PhotoPickerConfiguration ImagePicker::makeConfiguration() {
    return platform::PhotoPickerConfiguration{.selectionLimit = 1, .filter = platform::PhotoPickerFilter::images};
}

void ImagePicker::makeUIViewController(const std::shared_ptr<Coordinator>& coordinator) {
    std::weak_ptr<Coordinator> delegate = coordinator;
    platform::PhotoPicker::presentCurrent(makeConfiguration(), [delegate](std::optional<platform::RasterImage> result) {
        if (auto live = delegate.lock()) live->picker(std::move(result));
    });
}

platform::AnyView ImagePicker::body() const { return ImagePickerHost(*this); }

SelectedImage previewOf(std::string_view encoded) {
    platform::ImageResult picture =
        platform::decodeImageCovering(encoded, previewSlot.width, previewSlot.height, 0, 0, previewSlot.mode);
    if (!picture || picture->isEmpty()) return nullptr;
    return std::make_shared<const platform::RasterImage>(std::move(*picture));
}

PreparedImage prepareUpload(const platform::RasterImage& picked, bool wantsDataURL) {
    PreparedImage prepared;
    // One encoding serves the size rule, the upload and the preview, which shows what is uploaded.
    const auto jpeg = platform::encodeJpeg(picked, 1.0);
    if (!jpeg) return prepared;
    prepared.jpegByteCount = jpeg->size();
    if (!isWithinUploadLimit(jpeg->size())) return prepared;
    if (wantsDataURL) prepared.dataURL = jpegDataURL(*jpeg);
    prepared.preview = previewOf(*jpeg);
    return prepared;
}

void ImagePicker::Coordinator::picker(std::optional<platform::RasterImage> didFinishPicking) {
    if (!didFinishPicking) {
        parent.isPresented.set(false);
        return;
    }
    std::weak_ptr<Coordinator> delegate = weak_from_this();
    const bool wantsDataURL = static_cast<bool>(parent.onCommit);
    platform::WorkerPool::shared().execute([delegate, wantsDataURL, picked = std::move(*didFinishPicking)] {
        PreparedImage prepared = prepareUpload(picked, wantsDataURL);
        platform::MainQueue::shared().post([delegate, prepared = std::move(prepared)] {
            if (auto live = delegate.lock()) live->prepareImage(prepared);
            if (auto live = delegate.lock()) live->parent.isPresented.set(false);
        });
    });
}

void ImagePicker::Coordinator::prepareImage(const PreparedImage& prepared) {
    // A picture that cannot be encoded could never be uploaded, so it is refused like a too-large one instead of
    // being previewed as if accepted.
    if (!prepared.jpegByteCount) {
        parent.validationMesage.set(notUploadableMessage());
        return;
    }
    if (!isWithinUploadLimit(*prepared.jpegByteCount)) {
        parent.validationMesage.set(uploadSizeMessage(*prepared.jpegByteCount));
        return;
    }
    parent.selectedImage.set(prepared.preview);
    if (parent.onCommit && prepared.dataURL) parent.onCommit(*prepared.dataURL);
}

}  // namespace vesk
