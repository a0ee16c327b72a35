#pragma once
// The editor of a short list of free-text tags: an optional label row (with a length counter while focused),
// then one rounded box holding a horizontally scrolling strip of tag chips and a single-line input. Return on a
// word adds it at the end of the list; a chip's "xmark" removes that tag. The list belongs to the caller
// (`tags`); the field makes no requests and sends no analytics events.
//
// Characters are counted as a person sees them (grapheme clusters): the cap never splits an emoji sequence, a
// flag or a letter with its combining marks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/ScrollReader.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct TagField : platform::View<TagField> {
    using Tags = std::vector<std::string>;

    // The kit's screens make tag fields; the host cannot.
    TagField(std::shared_ptr<Config> config, platform::Binding<Tags> tags, std::string placeholder,
             std::optional<std::string> label, std::function<void()> onTap);
    TagField(std::shared_ptr<Config> config, platform::Binding<Tags> tags, std::string placeholder, std::string prefix,
             bool lowercase, std::optional<std::string> label, std::function<void()> onTap);

    // A copy of this field that lower-cases new tags, or not.
    TagField lowercase(bool lowercase) const;

    // ------------------------------------------------------------------------------------------ Tag rules
    // "max-tag-length" of the transaction-detail structure, or 12 without that section. A negative setting
    // counts as 0 (no character fits).
    static std::int64_t maxTagLength(const Config& config);
    // Spaces and tabs removed at both ends; line breaks and other characters stay.
    static std::string trimmed(std::string_view newTag);
    // The typed text cut to its first `maxLength` characters.
    static std::string capped(std::string_view text, std::int64_t maxLength);
    // The trimmed text has reached the limit (the counter turns to the error colour; nothing is blocked).
    static bool hasError(std::string_view newTag, std::int64_t maxLength);
    // "<characters of the trimmed text>/<limit>".
    static std::string counterText(std::string_view newTag, std::int64_t maxLength);
    // The tag Return adds for `newTag`: trimmed, lower-cased when asked; nothing for an empty entry or one that
    // equals an existing tag when both are lower-cased.
    static std::optional<std::string> acceptedTag(const Tags& tags, std::string_view newTag, bool lowercase);
    // The list without every tag equal to `tag` (case-sensitive); the others keep their order.
    static Tags removing(const Tags& tags, std::string_view tag);

    // ------------------------------------------------------------------------------------------ View
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    // Stands in for the main screen's bounds: the strip takes at most 0.4 of it while focused.
    platform::Environment<platform::Size> windowSize{&platform::EnvironmentValues::windowSize};
    platform::Binding<Tags> tags;
    platform::State<std::string> newTag{std::string()};
    std::shared_ptr<Config> config;
    std::string placeholder;
    std::string prefix;  // shown before each tag in its chip, never stored
    std::optional<std::string> label;
    bool lowercasesTags = false;
    std::function<void()> onTap;  // kept, never called: no screen passes one
    platform::State<std::shared_ptr<ScrollProxyProtocol>> scrollProxy{nullptr};
    platform::State<bool> isTextFieldFocused{false};

    platform::AnyView body() const;

    // Return with text: adds the trimmed text when it is new, then clears the input on the next turn.
    void appendNewTag() const;
    // Brings the chip strip to its end; an append calls it when its animation is complete.
    void scrollToEnd() const;
    // Return: adds the typed text, or, on an empty input, gives up the focus and brings the strip back to its
    // start 0.1 s later. Always accepted.
    bool handleReturn() const;
    // The length cap after each change the input reports.
    void takeFieldText(const std::string& fieldText) const;

private:
    platform::AnyView labelRow() const;
    platform::AnyView chipStrip() const;
    platform::AnyView chip(const std::string& tag, bool isLast) const;
    platform::AnyView textInput() const;
    double scrollViewWidth() const { return 0.4 * windowSize->width; }
};

}  // namespace vesk
