#pragma once
// Analytics events: flat dictionaries of texts handed synchronously to the host's analytics logger. Values are
// always texts (a number or a Boolean is written as text, an absent value as the empty text), so nothing but
// what a report names can ever reach the host.
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

using AnalyticsEvent = std::map<std::string, std::string>;

// The value of a report: absent, or a text, Boolean or number in its plain textual form.
class AnalyticsValue {
public:
    AnalyticsValue() = default;
    AnalyticsValue(std::nullopt_t) {}                                 // NOLINT: an absent value
    AnalyticsValue(std::string text) : text_(std::move(text)) {}      // NOLINT
    AnalyticsValue(std::string_view text) : text_(std::string(text)) {}  // NOLINT
    AnalyticsValue(const char* text) : text_(std::string(text)) {}    // NOLINT
    AnalyticsValue(bool value) : text_(value ? "true" : "false") {}  // NOLINT
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    AnalyticsValue(I value) : text_(std::to_string(value)) {}  // NOLINT
    AnalyticsValue(double value);                              // NOLINT: shortest decimal form
    template <class T>
    AnalyticsValue(const std::optional<T>& value) {  // NOLINT
        if (value) *this = AnalyticsValue(*value);
    }

    bool isPresent() const { return text_.has_value(); }
    // The textual description; the empty text when absent.
    std::string description() const { return text_.value_or(""); }

private:
    std::optional<std::string> text_;
};

// The four-key event every report builds.
AnalyticsEvent makeEvent(std::string event, std::string component, std::string context, const AnalyticsValue& value);

// Hands the event to the logger installed at this moment; drops it when none is.
void reportEvent(const AnalyticsEvent& event);

// Identifiers ------------------------------------------------------------------------------------------------
// "_" + label when a label is set (a present but empty label gives "_"), else empty.
std::string resolvedViewLabel(const std::optional<std::string>& viewLabel);
// Page id + resolved label + slug, with nothing in between.
std::string controlId(std::string_view pageId, const std::optional<std::string>& viewLabel, std::string_view slug);
// Page id + "_" + (label + "_" when set) + "modal".
std::string modalId(std::string_view pageId, const std::optional<std::string>& viewLabel);

// Taps and scrolls ---------------------------------------------------------------------------------------------
enum class VeskScrollAxis { vertical, horizontal };

// The five-key tap event: "<page>_<label>_tapped" (the "_" stands for an empty label too) with "disabled".
AnalyticsEvent tapEvent(std::string_view pageId, std::string_view label, bool disabled, const AnalyticsValue& value);
// "up"/"down" for a vertical drag, "right"/"left" for a horizontal one, from the translation since it began: a
// negative translation is "up" or "right", zero counts as "down" or "left".
std::string scrollDirection(VeskScrollAxis axis, double translationX, double translationY);
// "<page>[_<label>]_scrolled" with the direction as value.
AnalyticsEvent scrollEvent(std::string_view pageId, const std::optional<std::string>& label, VeskScrollAxis axis,
                           double translationX, double translationY);

}  // namespace vesk
