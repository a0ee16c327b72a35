/*
 * Adds reporting gestures that run alongside a view's own gestures. A tap reports a tap event for
 * the page with the logger's label, disabled flag and value. Each change of a drag reports a
 * scroll event for the page with the label and axis. Each closure captures its own copy of the
 * logger, so it does not depend on the logger that built it.
 */
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"

namespace vesk {

using platform::AnyView;

AnyView simultaneousTap(AnyView content, std::function<void()> action) {
    return content.simultaneousGesture(platform::TapGesture{std::move(action)});
}

void VeskTapLogger::tapped() const { reportEvent(tapEvent(parentMeta.viewId, label, disabled, value)); }

AnyView VeskTapLogger::body(AnyView content) const {
    return simultaneousTap(std::move(content), [logger = *this] { logger.tapped(); });
}

// The gesture starts only past the minimum distance; once started, every change counts, even one that has come
// back nearer to where the drag began.
void VeskScrollLogger::dragChanged(double translationX, double translationY) const {
    // Both offsets are the total since the drag began. For example, one drag that passes 12 and
    // then 30 points down reports twice, first with 12 and then with 30.
    reportEvent(scrollEvent(parentMeta.viewId, label, axis, translationX, translationY));
}

AnyView VeskScrollLogger::body(AnyView content) const {
    return content.simultaneousGesture(platform::DragGesture{
        .minimumDistance = minimumDistance,
        .onChanged = [logger = *this](const platform::DragValue& drag) {
            logger.dragChanged(drag.translation.x, drag.translation.y);
        }});
}

AnyView logTap(AnyView content, std::string label, PageMeta parentMeta, bool disabled, AnalyticsValue value) {
    // Builds a logger from the arguments and applies it. Apart from the added gesture, the content
    // passes through unchanged.
    return VeskTapLogger{std::move(label), std::move(parentMeta), disabled, std::move(value)}.body(std::move(content));
}

AnyView logScroll(AnyView content, std::optional<std::string> label, PageMeta parentMeta, VeskScrollAxis axis) {
    return VeskScrollLogger{std::move(label), std::move(parentMeta), axis}.body(std::move(content));
}

}  // namespace vesk
