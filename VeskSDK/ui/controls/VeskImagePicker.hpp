#pragma once
// The form field that attaches a picture: an optional label over an outlined box. A tap clears the picture and
// opens the photo picker in a sheet; an accepted picture shows as a preview under a veil in the box and reaches
// the caller as a JPEG data URL through `onCommit`, a refused one turns the box into an error state with the
// size message until the next tap. The picture itself lives with the caller, through `selectedImage`.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/controls/ImagePicker.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskImagePicker : platform::View<VeskImagePicker>, VeskComponent<VeskImagePicker> {
    using OnCommit = std::function<void(std::optional<std::string>)>;

    VeskImagePicker(std::shared_ptr<Config> config, std::optional<std::string> label, std::optional<std::string> icon,
                    std::optional<std::string> iconAlt, std::function<void()> onTap, OnCommit onCommit,
                    platform::Binding<SelectedImage> selectedImage, PageMeta parentMeta);

    std::string viewId = "image_picker";
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    std::optional<std::string> label;    // a localization key or plain text
    std::optional<std::string> icon;     // asset shown while no picture is bound
    std::optional<std::string> iconAlt;  // asset shown over a bound picture
    std::function<void()> onTap;
    // Receives the data URL of an accepted picture, and nothing when the tap clears a bound one.
    OnCommit onCommit;
    platform::Binding<SelectedImage> selectedImage;
    platform::State<std::optional<std::string>> validationMessage{std::nullopt};
    platform::State<bool> isImagePickerDisplaying{false};

    // Colours by state: the palette's error while a message is shown.
    platform::Color outlineColor() const;
    platform::Color labelColor() const;
    platform::Color textColor() const;

    void tap() const;
    platform::AnyView body() const;

private:
    platform::AnyView box() const;
    platform::AnyView preview(const SelectedImage& image) const;
    platform::AnyView content() const;
    platform::AnyView pickerSheet() const;
};

}  // namespace vesk
