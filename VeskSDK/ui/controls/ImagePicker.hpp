#pragma once
// The bridge to the system photo picker: the content of the upload field's sheet. It presents the platform's
// picker for one image, applies the upload size rule to what comes back and writes the outcome through the
// field's bindings: an accepted image to `selectedImage` (for preview, at the preview's size) and, as a JPEG data URL
// of the picture at its own size, to `onCommit` (for upload); a rejected one as a message to `validationMesage`. Every
// finished pick closes the sheet through `isPresented`.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "VeskSDK/ui/foundation/ImageLoader.hpp"
#include "platform/foundation/Image.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/native/PhotoPicker.hpp"

namespace vesk {

// A picked picture, shared by the field's preview and its caller; null when there is none.
using SelectedImage = std::shared_ptr<const platform::RasterImage>;

// The upload field's preview, the one place a picked or stored picture is shown: a box as wide as the field (no wider
// than the largest screen) and at least this high, filled by the picture. The picture is kept for it, not at its own
// size.
inline constexpr double previewHeight = 107;
inline constexpr PixelSlot previewSlot{largestScreen.pixelWidth(), int(previewHeight * largestScreen.scale),
                                       platform::ContentMode::fill};
// The picture for the preview from an encoded picture's bytes, decoded to cover previewSlot; none when the bytes are
// no picture. It decodes: never on the main thread.
SelectedImage previewOf(std::string_view encoded);

// Upload rule ------------------------------------------------------------------------------------------------------
// At most 2.5 MB of 1,048,576 bytes of JPEG at the best quality: 2,621,440 bytes.
inline constexpr double maxUploadSizeInMB = 2.5;
bool isWithinUploadLimit(std::size_t jpegByteCount);
// "data:image/jpeg;base64," and the Base64 of all the bytes, with no line breaks.
std::string jpegDataURL(std::string_view jpeg);
// "<size> is greater than 2.5 MB.", the size in decimal megabytes as a file size is shown in the device's locale.
std::string uploadSizeMessage(std::size_t jpegByteCount);
// The localized refusal of a picture that has no JPEG form (nothing to measure against the limit).
std::string notUploadableMessage();

// Bridge ---------------------------------------------------------------------------------------------------------
struct ImagePicker : platform::View<ImagePicker> {
    using OnCommit = std::function<void(std::optional<std::string>)>;

    // The picker's delegate, made once per presentation of the sheet. A pick that finishes after the sheet went
    // away finds no coordinator and is dropped.
    class Coordinator;

    ImagePicker(platform::Binding<bool> isPresented, platform::Binding<SelectedImage> selectedImage,
                platform::Binding<std::optional<std::string>> validationMesage, OnCommit onCommit)
        : isPresented(std::move(isPresented)), selectedImage(std::move(selectedImage)),
          validationMesage(std::move(validationMesage)), onCommit(std::move(onCommit)) {}

    platform::Binding<bool> isPresented;
    platform::Binding<SelectedImage> selectedImage;
    platform::Binding<std::optional<std::string>> validationMesage;
    OnCommit onCommit;

    std::shared_ptr<Coordinator> makeCoordinator() const;
    // One image, images only.
    static platform::PhotoPickerConfiguration makeConfiguration();
    // Presents the platform's picker with the coordinator as its delegate, held weakly.
    static void makeUIViewController(const std::shared_ptr<Coordinator>& coordinator);

    platform::AnyView body() const;
};

// A picked picture made ready on the worker pool: its JPEG at the best quality measured against the upload rule, the
// data URL of an accepted one (when there is a commit to take it) and the picture for the preview. The picture at its
// own size is let go once these are made.
struct PreparedImage {
    std::optional<std::size_t> jpegByteCount;  // none when the picture has no JPEG form
    std::optional<std::string> dataURL;
    SelectedImage preview;
};
// Encoding a photo and decoding its preview take longer than a frame: never on the main thread.
PreparedImage prepareUpload(const platform::RasterImage& picked, bool wantsDataURL);

class ImagePicker::Coordinator : public std::enable_shared_from_this<Coordinator> {
public:
    explicit Coordinator(ImagePicker parent) : parent(std::move(parent)) {}

    // The picker finished: nothing for a cancel, a pick that is no image or a failed load. A picture is prepared on
    // the worker pool while the sheet stays open, as it stays open while a pick loads; a coordinator gone by then
    // takes nothing and closes nothing.
    void picker(std::optional<platform::RasterImage> didFinishPicking);
    // On the main thread: the upload rule applied to a prepared picture, its outcome written through the bindings.
    void prepareImage(const PreparedImage& prepared);

    const ImagePicker parent;
};

}  // namespace vesk
