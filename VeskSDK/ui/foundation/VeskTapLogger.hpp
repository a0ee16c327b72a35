#pragma once
// Modifiers that report what the user does on any view: taps (`VeskTapLogger`, `logTap`) and drag-scrolls
// (`VeskScrollLogger`, `logScroll`). Both watch alongside the view's own gestures and change nothing else.
#include <functional>
#include <optional>
#include <string>

#include "VeskSDK/ui/foundation/AnalyticsEvent.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct VeskTapLogger {
    std::string label;
    PageMeta parentMeta;
    bool disabled = false;
    AnalyticsValue value;

    platform::AnyView body(platform::AnyView content) const;
    // What a tap on the view reports.
    void tapped() const;
};

struct VeskScrollLogger {
    // Drags shorter than this report nothing.
    static constexpr double minimumDistance = 10;

    std::optional<std::string> label;
    PageMeta parentMeta;
    VeskScrollAxis axis = VeskScrollAxis::vertical;

    platform::AnyView body(platform::AnyView content) const;
    // One change of a drag, with its translation since it began.
    void dragChanged(double translationX, double translationY) const;
};

// `view.logTap(...)` and `view.logScroll(...)` of the screens.
platform::AnyView logTap(platform::AnyView content, std::string label, PageMeta parentMeta, bool disabled = false,
                         AnalyticsValue value = {});
platform::AnyView logScroll(platform::AnyView content, std::optional<std::string> label, PageMeta parentMeta,
                            VeskScrollAxis axis = VeskScrollAxis::vertical);

// Runs `action` on every tap on the content, after the content's own tap handlers had their turn; the tap still
// reaches them (and, when none takes it, the views behind).
platform::AnyView simultaneousTap(platform::AnyView content, std::function<void()> action);

}  // namespace vesk
