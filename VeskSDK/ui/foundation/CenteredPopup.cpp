/*
 * Builds the centred popup from three parts. popupCloseButton makes the tinted close icon; the
 * modifier's body stacks the host content under a layer, present only while the binding is true,
 * of dimmed backdrop and card; centeredPopup fills in defaults and makes the modifier. The
 * backdrop tap and the close button both clear the host's flag before reporting their tap, while
 * launch and close are reported by the card's body as it appears and disappears.
 */
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"

#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

AnyView popupCloseButton(const Config& config, platform::ColorScheme scheme, std::function<void()> action,
                         double padding) {
    // The template rendering mode lets the foreground colour below tint the icon instead of its
    // own colours.
    platform::Image icon =
        Config::loadKitImage("vesk_sdk_asset_close").renderingMode(platform::Image::RenderingMode::template_);
    // Fixed to 15 wide with a free height, the icon keeps its proportions; the rectangle content
    // shape makes the whole padded frame take taps.
    return icon.scaledToFit()
        .frame(platform::FixedFrame{15, std::nullopt})
        .foregroundColor(paletteColor(paletteFor(config, scheme).foreground))
        .padding(padding)
        .contentShape(platform::AnyShape(platform::Rectangle()))
        .onTapGesture(std::move(action))
        .accessibilityLabel("close");
}

AnyView CenterdPopupModifier::body() const {
    const platform::Font titleFont = platform::Font::system(20, platform::FontWeight::medium);
    // The closures hold a copy of the modifier, so they can report through it after this body has
    // been rebuilt.
    auto self = *this;
    auto flag = isPresented;
    AnyView backdrop = platform::ColorView(platform::Color::black.opacity(0.4)).ignoresSafeArea().onTapGesture(
        [self, flag] {
            flag.set(false);
            self.reportTappedBackdrop();
        });
    // A full-width title slot with the close button over its trailing end, 20 clear below it.
    AnyView header = platform::ZStack(platform::Alignment::trailing,
                                      {platform::Text("").font(titleFont).frame(platform::FlexibleFrame{.maxWidth = platform::infinity}),
                                       popupCloseButton(*config, *colorScheme, [self, flag] {
                                           flag.set(false);
                                           self.reportTappedClose();
                                       })})
                         .padding(Edges::bottom, 20);
    // The image and message come and go with the popup: their appearance is its launch, their removal its close.
    AnyView body = platform::VStack({
                       Config::loadImage(image, Config::resourceBundle()).scaledToFit().padding(Edges::bottom, 40),
                       platform::Text(message)
                           .font(titleFont)
                           .multilineTextAlignment(platform::TextAlignment::center)
                           .frame(platform::FlexibleFrame{.maxWidth = platform::infinity}),
                   })
                       .onAppear([self] { self.reportLaunched(); })
                       .onDisappear([self] { self.reportClosed(); });
    // Inner padding of 30 by 42, the palette's background clipped to 20-point corners, then a
    // 20-point margin keeping the card off the screen's sides.
    AnyView card = platform::VStack({header, body})
                       .padding(Edges::horizontal, 30)
                       .padding(Edges::vertical, 42)
                       .background(platform::ColorView(paletteColor(paletteFor(*config, *colorScheme).background)))
                       .clipShape(platform::RoundedRectangle(20, platform::RoundedCornerStyle::continuous))
                       .padding(Edges::horizontal, 20);
    // Under a host's animation both grow in from, and shrink back to, nothing at their centres.
    auto scale = platform::AnyTransition::scaleTransition();
    // The backdrop comes first in the inner stack, so the card lies above it and only taps outside
    // the card reach the backdrop.
    return platform::ZStack({content, platform::If(isPresented.get(),
                                                   platform::ZStack({backdrop.transition(scale).zIndex(1),
                                                                     card.transition(scale).zIndex(1)}))});
}

AnyView centeredPopup(AnyView view, std::shared_ptr<Config> config, platform::Binding<bool> isPresented,
                      std::optional<std::string> image, std::optional<std::string> message,
                      std::optional<std::string> viewLabel, PageMeta parentMeta) {
    // An empty optional means the configured image; an absent message becomes empty text.
    std::string picture = image ? *image : config->global->assets->getFeedbackSuccess();
    return CenterdPopupModifier(std::move(view), std::move(config), std::move(isPresented), message.value_or(""),
                                std::move(picture), std::move(viewLabel), std::move(parentMeta));
}

}  // namespace vesk
