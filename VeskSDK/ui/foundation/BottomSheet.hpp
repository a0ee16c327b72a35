#pragma once
// Content on a card anchored to the bottom of the area it covers, over a dimmed backdrop that closes it when
// tapped. The card is as tall as its content, stays above the bottom safe area and the keyboard, follows a
// downward drag and closes when the drag is long or fast enough. Every dismissal closes the keyboard.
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
    std::shared_ptr<Config> config;
    platform::Binding<bool> isPresented;
    platform::AnyView content;
    platform::State<double> dragOffset{0};
    platform::State<double> sheetHeight{0};
    platform::State<double> keyHeight{0};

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
