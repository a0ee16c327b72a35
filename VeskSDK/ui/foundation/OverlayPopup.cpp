/*
 * Builds the popup's sheet: a title row with the header centred and the close button at the
 * trailing edge, stacked over the screen's content. It then hands that sheet to bottomSheet
 * together with the host view and the presentation binding. Colours come from the config's palette
 * for the current colour scheme. The sheet reports its own launches and closes, whether they come
 * from the flag changing or from the sheet entering or leaving the screen while shown.
 */
#include "VeskSDK/ui/foundation/OverlayPopup.hpp"

#include "VeskSDK/ui/foundation/BottomSheet.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

AnyView OverlayPopupModifier::body() const {
    // The closures keep copies of the view and the binding, because they run after body has
    // returned.
    auto self = *this;
    auto flag = isPresented;
    platform::Color foreground = paletteColor(paletteFor(*config, *colorScheme).foreground);
    AnyView title = platform::ZStack(platform::Alignment::trailing,
                                     {platform::Text(header)
                                          .font(platform::Font::system(20, platform::FontWeight::medium))
                                          .multilineTextAlignment(platform::TextAlignment::center)
                                          .padding(Edges::horizontal, 35)
                                          .foregroundColor(foreground)
                                          .frame(platform::FlexibleFrame{.maxWidth = platform::infinity}),
                                      popupCloseButton(*config, *colorScheme, [self, flag] {
                                          // Clearing the flag first lets the onChange below report
                                          // the close; the tap itself is reported separately.
                                          flag.set(false);
                                          self.reportTappedClose();
                                      })})
                        .padding(Edges::vertical, 20)
                        .padding(Edges::horizontal, 20);
    // The sheet keeps its content while hidden, so the popup's launch and close follow the flag; a popup shown
    // when its screen appears or goes launches and closes with it.
    AnyView sheet = platform::VStack({title, overlayContent()})
                        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity})
                        .onAppear([self, flag] {
                            // A sheet that appears while the flag is false reports nothing.
                            if (flag.get()) self.reportLaunched();
                        })
                        .onDisappear([self, flag] {
                            if (flag.get()) self.reportClosed();
                        })
                        .onChange(isPresented.get(), [self](const bool& shown) {
                            if (shown) {
                                self.reportLaunched();
                            } else {
                                self.reportClosed();
                            }
                        });
    return bottomSheet(content, config, isPresented, [sheet] { return sheet; });
}

AnyView overlayPopup(AnyView view, std::shared_ptr<Config> config, platform::Binding<bool> isPresented,
                     std::string header, std::function<AnyView()> overlayContent, std::optional<std::string> viewLabel,
                     PageMeta parentMeta) {
    return OverlayPopupModifier(std::move(view), std::move(config), std::move(isPresented), std::move(header),
                                std::move(overlayContent), std::move(viewLabel), std::move(parentMeta));
}

}  // namespace vesk
