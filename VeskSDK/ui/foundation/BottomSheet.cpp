#include "VeskSDK/ui/foundation/BottomSheet.hpp"

#include <algorithm>

#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/ScrollReader.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

double BottomSheet::cardTop(double areaHeight, double sheetHeight, bool presented, double dragOffset) {
    return std::max(presented ? areaHeight - sheetHeight : areaHeight, areaHeight - sheetHeight + dragOffset);
}

void BottomSheet::dragEnded(double translation, double predictedEndTranslation) const {
    dragOffset.set(0);
    if (!dragEndDismisses(translation, predictedEndTranslation, *sheetHeight)) return;
    auto flag = isPresented;
    platform::withAnimation(platform::Animation::defaultAnimation(), [flag] { flag.set(false); });
}

AnyView BottomSheet::body() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    double bottomInset = safeAreaInsets->bottom;
    double keyboard = *keyHeight;
    // The content at its own height, measured wherever it stands. Taller than the room it has, it scrolls in a
    // view of that room (less the keyboard while one is up): the keyboard alone never switches the scrolling on or
    // off, which would rebuild the content under a focused field.
    const double room = contentRoom(windowSize->height, *safeAreaInsets);
    AnyView own = measureHeight(content.fixedSize(false, true), contentHeight.binding());
    const bool scrolls = room > 0 && *contentHeight > room + 0.5;
    const double scrollHeight = std::max(0.0, room - keyboard);
    // The engine's scroll view draws its content whole unless clipped: what is scrolled out stays off the card.
    AnyView shown = scrolls ? AnyView(platform::ScrollView(own)
                                          .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                                         .minHeight = scrollHeight,
                                                                         .maxHeight = scrollHeight})
                                          .clipped())
                            : own;
    // The bottom paddings lie on the card's background: it reaches the foot of the area under the home-gesture
    // zone, with the content (and its last button) whole above it.
    AnyView card = measureHeight(platform::VStack({shown.padding(Edges::bottom, bottomInset).padding(Edges::bottom, keyboard)}),
                                 sheetHeight.binding())
                       .background(platform::ColorView(paletteColor(palette.cardBackground)))
                       .cornerRadius(30)
                       .shadow(platform::Color::black.opacity(0.33), 5, 0, 0)
                       .onReceive(keyboardHeight(), [k = keyHeight](double h) { k.set(h); });
    auto self = *this;
    card = card.gesture(platform::DragGesture{
        .minimumDistance = 10,
        .onChanged = [self](const platform::DragValue& v) { self.dragChanged(v.translation.y); },
        .onEnded = [self](const platform::DragValue& v) { self.dragEnded(v.translation.y, v.predictedEndTranslation.y); },
    });
    // Showing, hiding and following a drag all move the card with one spring.
    static const platform::Animation spring = platform::Animation::spring(0.15, 0.85, 0.25);
    bool presented = isPresented.get();
    double height = *sheetHeight, drag = *dragOffset;
    // The card stands on the area's bottom edge and is moved down from there: the same place as a top edge of
    // `cardTop`, without reading the area's height, so the move is made (and animated) when the flag changes.
    // Hidden, it waits below the area, far enough for its shadow to stay out too, and the area's bottom edge cuts
    // it: below an area that ends above the window's bottom it would otherwise show. It stays in the tree
    // (measured, following the keyboard) and takes no taps while hidden.
    constexpr double shadowReach = 10;
    double below = cardTop(height, height, presented, drag) + (presented ? 0 : shadowReach);
    // Until the card has been measured once, a hidden card has no known place below the area: it is not drawn
    // (and it shows at once, outside the spring, when it is presented before that).
    const bool unmeasured = !presented && height <= 0;
    return card.allowsHitTesting(presented)
        .offset(0, below)
        .animation(spring, presented)
        .animation(spring, drag)
        .opacity(unmeasured ? 0 : 1)
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                       .maxHeight = platform::infinity,
                                       .alignment = platform::Alignment::bottomLeading})
        .clipShape(platform::AnyShape(platform::CustomShape([](const platform::Rect& area) {
            // Only what falls below the area is cut: a card taller than a short area still shows above it.
            constexpr double far = 100000;
            platform::Path p;
            p.addRect(platform::Rect(area.minX() - far, area.minY() - far, area.width() + 2 * far, area.height() + far));
            return p;
        })))
        .ignoresSafeArea();
}

AnyView bottomSheet(AnyView view, std::shared_ptr<Config> config, platform::Binding<bool> isPresented,
                    const std::function<AnyView()>& content) {
    AnyView backdrop = platform::ColorView(platform::Color::black.opacity(0.4)).ignoresSafeArea().onTapGesture(
        [isPresented] { isPresented.set(false); });
    // Whatever closes the sheet (backdrop, drag, close button, the caller) also closes the keyboard.
    return platform::ZStack({view, platform::If(isPresented.get(), backdrop),
                             BottomSheet(std::move(config), isPresented, content)})
        .onChange(isPresented.get(), [](const bool& shown) {
            if (!shown) resignFirstResponder();
        });
}

}  // namespace vesk
