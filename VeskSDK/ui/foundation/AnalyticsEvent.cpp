/*
 * Builds flat text dictionaries for analytics reports and the identifiers they carry, and passes
 * each report to whatever logger is installed when reportEvent runs. makeEvent gives the four base
 * keys; tapEvent and scrollEvent derive the component and event names from the page id and label.
 */
#include "VeskSDK/ui/foundation/AnalyticsEvent.hpp"

#include <charconv>

#include "VeskSDK/core/VeskAnalytics.hpp"

namespace vesk {

AnalyticsValue::AnalyticsValue(double value) {
    char buffer[64];
    // to_chars with no format writes the shortest text that reads back as the same double, e.g.
    // 0.1 gives "0.1"; 64 characters is room enough.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_ = std::string(buffer, result.ptr);
}

AnalyticsEvent makeEvent(std::string event, std::string component, std::string context, const AnalyticsValue& value) {
    return {{"event", std::move(event)},
            {"component", std::move(component)},
            {"context", std::move(context)},
            {"value", value.description()}};
}

void reportEvent(const AnalyticsEvent& event) {
    if (auto logger = VeskAnalytics::shared().analyticsLogger.get()) logger(event);
}

std::string resolvedViewLabel(const std::optional<std::string>& viewLabel) {
    return viewLabel ? "_" + *viewLabel : std::string();
}

// Nothing separates the label from the slug: page "home", label "pay" and slug "_button" give
// "home_pay_button".
std::string controlId(std::string_view pageId, const std::optional<std::string>& viewLabel, std::string_view slug) {
    return std::string(pageId) + resolvedViewLabel(viewLabel) + std::string(slug);
}

// Page "home" with no label gives "home_modal"; with label "pay" it gives "home_pay_modal".
std::string modalId(std::string_view pageId, const std::optional<std::string>& viewLabel) {
    return std::string(pageId) + "_" + (viewLabel ? *viewLabel + "_" : std::string()) + "modal";
}

// Page "home" and label "pay" give component "home_pay", event "home_pay_tapped" and context
// "home", plus "disabled" as "true" or "false".
AnalyticsEvent tapEvent(std::string_view pageId, std::string_view label, bool disabled, const AnalyticsValue& value) {
    std::string component = std::string(pageId) + "_" + std::string(label);
    auto event = makeEvent(component + "_tapped", component, std::string(pageId), value);
    event["disabled"] = disabled ? "true" : "false";
    return event;
}

std::string scrollDirection(VeskScrollAxis axis, double translationX, double translationY) {
    if (axis == VeskScrollAxis::horizontal) return translationX < 0 ? "right" : "left";
    return translationY < 0 ? "up" : "down";
}

AnalyticsEvent scrollEvent(std::string_view pageId, const std::optional<std::string>& label, VeskScrollAxis axis,
                           double translationX, double translationY) {
    std::string component = std::string(pageId) + resolvedViewLabel(label);
    return makeEvent(component + "_scrolled", component, std::string(pageId),
                     scrollDirection(axis, translationX, translationY));
}

}  // namespace vesk
