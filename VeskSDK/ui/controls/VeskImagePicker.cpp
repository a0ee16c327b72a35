#include "VeskSDK/ui/controls/VeskImagePicker.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::FlexibleFrame;

namespace {
constexpr double previewRadius = 8;
constexpr double contentInset = 28;
constexpr double iconGap = 8;

platform::RoundedRectangle previewShape() {
    return platform::RoundedRectangle(previewRadius, platform::RoundedCornerStyle::continuous);
}
}  // namespace

VeskImagePicker::VeskImagePicker(std::shared_ptr<Config> config, std::optional<std::string> label,
                                 std::optional<std::string> icon, std::optional<std::string> iconAlt,
                                 std::function<void()> onTap, OnCommit onCommit,
                                 platform::Binding<SelectedImage> selectedImage, PageMeta parentMeta)
    : parentMeta(std::move(parentMeta)), config(std::move(config)), label(std::move(label)), icon(std::move(icon)),
      iconAlt(std::move(iconAlt)), onTap(std::move(onTap)), onCommit(std::move(onCommit)),
      selectedImage(std::move(selectedImage)) {}

platform::Color VeskImagePicker::outlineColor() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    return *validationMessage ? paletteColor(palette.error) : paletteColor(palette.foreground, 0.2);
}

platform::Color VeskImagePicker::labelColor() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    return paletteColor(*validationMessage ? palette.error : palette.foreground);
}

platform::Color VeskImagePicker::textColor() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    if (*validationMessage) return paletteColor(palette.error);
    // Over the preview's veil of "primary" the text takes what a filled button's label takes: in the built-in
    // light palette "foreground" and "primary" are the same colour, which left the text unreadable.
    return paletteColor(selectedImage.get() ? palette.background : palette.hint);
}

void VeskImagePicker::tap() const {
    // Clearing the picture withdraws what was committed for it too, so the caller never keeps a data URL for a
    // picture the field no longer shows (after a cancel or a refused pick).
    bool hadImage = selectedImage.get() != nullptr;
    selectedImage.set(nullptr);
    if (hadImage && onCommit) onCommit(std::nullopt);
    validationMessage.set(std::nullopt);
    isImagePickerDisplaying.set(true);
    if (onTap) onTap();
    reportEvent(buildEvent("image_picker_tapped"));
}

AnyView VeskImagePicker::preview(const SelectedImage& image) const {
    auto veil = paletteColor(paletteFor(*config, *colorScheme).primary, 0.75);
    // Exactly the box: a filled picture overflows its frame unless the frame may shrink below it.
    const FlexibleFrame whole{.minWidth = 0, .maxWidth = platform::infinity, .minHeight = 0,
                              .maxHeight = platform::infinity};
    return platform::ZStack({
        platform::Image(image).resizable().scaledToFill().frame(whole).clipShape(platform::AnyShape(previewShape())),
        platform::ColorView(veil).clipShape(platform::AnyShape(previewShape())),
    });
}

AnyView VeskImagePicker::content() const {
    std::vector<AnyView> column;
    auto asset = [](const std::string& name, double gap) {
        return AnyView(Config::loadImage(name, Config::resourceBundle())
                           .renderingMode(platform::Image::RenderingMode::template_)
                           .foregroundColor(platform::Color::gray))
            .padding(platform::Edges::bottom, gap);
    };
    const auto& message = *validationMessage;
    const auto& shownIcon = selectedImage.get() ? iconAlt : icon;
    if (message)
        column.push_back(asset("vesk_sdk_asset_textfield_error", 0));
    else if (shownIcon)
        column.push_back(asset(*shownIcon, iconGap));
    column.push_back(platform::Text(message ? *message : tr("vesk_sdk_str_tap_to_upload"))
                         .font(config->hint())
                         .foregroundColor(textColor()));
    return platform::VStack(std::move(column)).padding(platform::EdgeInsets{contentInset, 0, contentInset, 0});
}

AnyView VeskImagePicker::box() const {
    const auto& fields = *config->global->textfields;
    AnyView shown = content();
    if (auto image = selectedImage.get()) {
        // The picture fills the whole box, and the box is at least as tall as a preview: a box grown taller than
        // the picture would show a strip of bare veil under it.
        shown = shown.frame(FlexibleFrame{.maxWidth = platform::infinity, .minHeight = previewHeight})
                    .background(preview(image));
    }
    std::vector<AnyView> layers{platform::RoundedRectangle(fields.radius, platform::RoundedCornerStyle::continuous)
                                    .stroke(outlineColor(), platform::StrokeStyle{fields.border}),
                                shown};
    auto self = *this;
    return platform::Button([self] { self.tap(); },
                            platform::ZStack(std::move(layers))
                                .frame(FlexibleFrame{.maxWidth = platform::infinity,
                                                     .alignment = platform::Alignment::leading}));
}

AnyView VeskImagePicker::pickerSheet() const {
    auto self = *this;
    ImagePicker picker(isImagePickerDisplaying.binding(), selectedImage, validationMessage.binding(), onCommit);
    return layoutDirectionality(picker)
        .onAppear([self] { self.reportModalLaunched("image_picker"); })
        .onDisappear([self] { self.reportModalClosed("image_picker"); });
}

AnyView VeskImagePicker::body() const {
    std::vector<AnyView> rows;
    if (label) rows.push_back(platform::Text(tr(*label)).font(config->hint()).foregroundColor(labelColor()));
    rows.push_back(box());
    auto self = *this;
    return platform::VStack(platform::HorizontalAlignment::leading, std::nullopt, std::move(rows))
        .fixedSize(false, true)
        .sheet(isImagePickerDisplaying.binding(), [self] { return self.pickerSheet(); });
}

}  // namespace vesk
