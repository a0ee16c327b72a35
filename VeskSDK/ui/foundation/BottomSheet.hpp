#pragma once
// Content on a card anchored to the bottom of the area it covers, over a dimmed backdrop that closes it when
// tapped. The card is as tall as its content, stays above the bottom safe area and the keyboard, follows a
// downward drag and closes when the drag is long or fast enough. Every dismissal closes the keyboard.
// Content taller than the window's room for it (below the top safe area, above the home-gesture zone) scrolls
// inside the card, so what ends it (a sheet's main button) can be brought whole above the home-gesture zone; the
// card's own background reaches down to the foot of the window under that zone.
#include <functional>
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BottomSheet : platform::View<BottomSheet> {
    BottomSheet(std::shared_ptr<Config> config, platform::Binding<bool> isPresented,
                const std::function<platform::AnyView()>& content)
        : config(std::move(config)), isPresented(std::move(isPresented)), content(content()) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    platform::Environment<platform::EdgeInsets> safeAreaInsets{&platform::EnvironmentValues::safeAreaInsets};
    platform::Environment<platform::Size> windowSize{&platform::EnvironmentValues::windowSize};
    std::shared_ptr<Config> config;
    platform::Binding<bool> isPresented;
    platform::AnyView content;
    platform::State<double> dragOffset{0};
    platform::State<double> sheetHeight{0};
    platform::State<double> keyHeight{0};
    platform::State<double> contentHeight{0};  // the content's own height, however much of it is in view

    // Between the window's top safe area and the card's top when its content fills the room.
    static constexpr double topGap = 10;
    // The height the content may take on a window of `windowHeight` before it scrolls. The card, the content with
    // its bottom padding of the home-gesture zone, is sized in the safe area before the sheet reaches under that zone
    // and must fit there, or it would stand off the area's foot.
    static double contentRoom(double windowHeight, const platform::EdgeInsets& safeArea) {
        return windowHeight - safeArea.top - topGap - 2 * safeArea.bottom;
    }

    // The card's top edge in an area of height `areaHeight`.
    static double cardTop(double areaHeight, double sheetHeight, bool presented, double dragOffset);
    // How far a drag moves the card (downwards only), and whether its end closes the sheet.
    static double dragOffsetFor(double translation) { return translation > 0 ? translation : 0; }
    static bool dragEndDismisses(double translation, double predictedEndTranslation, double sheetHeight) {
        return translation > 0.3 * sheetHeight || predictedEndTranslation > 1000;
    }
    // A drag of the card: its changes and its end.
    void dragChanged(double translation) const { dragOffset.set(dragOffsetFor(translation)); }
    void dragEnded(double translation, double predictedEndTranslation) const;

    platform::AnyView body() const;
};

// `view.bottomSheet(config:isPresented:content:)`.
platform::AnyView bottomSheet(platform::AnyView view, std::shared_ptr<Config> config,
                              platform::Binding<bool> isPresented, const std::function<platform::AnyView()>& content);

}  // namespace vesk
