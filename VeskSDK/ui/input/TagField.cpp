/*
 * Edits a caller-owned tag list. The typed text lives in `newTag` state and is capped after each
 * change; on Return it is trimmed, optionally lower-cased, checked against the list and appended
 * with an animation. The static rule functions take plain values, so the input, the label counter
 * and the caret colour all read length and duplicates the same way. `body` stacks the optional
 * label row over one box holding the chip strip and the input. The strip stores its scroll proxy
 * in `scrollProxy` when it appears, and appends and an empty Return scroll through it. Focus lives
 * in `isTextFieldFocused`, which the input binding, the tap gesture and the strip and input layout
 * share.
 */
#include "VeskSDK/ui/input/TagField.hpp"

#include <algorithm>
#include <chrono>
#include <map>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"
#include "VeskSDK/ui/input/EmojiRule.hpp"
#include "VeskSDK/ui/input/PreferredFont.hpp"
#include "VeskSDK/ui/input/VeskField.hpp"
#include "VeskSDK/ui/input/VeskPaddedField.hpp"
#include "platform/foundation/CharacterSet.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Binding;
namespace unicode = platform::unicode;

namespace {
// Used as the cap, in grapheme clusters, whenever the configuration lacks the transaction-detail
// structure.
constexpr std::int64_t defaultMaxTagLength = 12;
}

// Delegates with an empty prefix and no lower-casing, so chips show tags exactly as stored and
// Return keeps the typed case.
TagField::TagField(std::shared_ptr<Config> config, Binding<Tags> tags, std::string placeholder,
                   std::optional<std::string> label, std::function<void()> onTap)
    : TagField(std::move(config), std::move(tags), std::move(placeholder), std::string(), false, std::move(label),
               std::move(onTap)) {}

TagField::TagField(std::shared_ptr<Config> config, Binding<Tags> tags, std::string placeholder, std::string prefix,
                   bool lowercase, std::optional<std::string> label, std::function<void()> onTap)
    : tags(std::move(tags)), config(std::move(config)), placeholder(std::move(placeholder)), prefix(std::move(prefix)),
      label(std::move(label)), lowercasesTags(lowercase), onTap(std::move(onTap)) {}

// The copy shares the same config and tags binding, passes nullptr for onTap, and its state
// members start from their declared defaults.
TagField TagField::lowercase(bool lowercase) const {
    return TagField(config, tags, placeholder, prefix, lowercase, label, nullptr);
}

// Tag rules --------------------------------------------------------------------------------------------------------

std::int64_t TagField::maxTagLength(const Config& config) {
    // Both the section and its structure are optional; either one missing gives the default of 12.
    const auto& detail = config.componentSpecific->transactionDetail;
    if (!detail || !detail->structure) return defaultMaxTagLength;
    // A negative length would ask for a negative number of characters; none fit instead.
    return std::max<std::int64_t>(0, detail->structure->maxTagLength);
}

std::string TagField::trimmed(std::string_view newTag) {
    return unicode::trimmedName(newTag);
}

// A negative cap is clamped to 0 before the size_t cast, so it gives an empty string instead of a
// huge unsigned count. With cap 6, "naïve🇫🇷tag" keeps "naïve🇫🇷", because the flag is a single
// cluster.
std::string TagField::capped(std::string_view text, std::int64_t maxLength) {
    return unicode::graphemePrefix(text, static_cast<std::size_t>(std::max<std::int64_t>(0, maxLength)));
}

// Surrounding spaces never count because the text is trimmed first. The comparison is >=, so with
// cap 12 an entry of exactly 12 clusters already reports the error, and with cap 0 even an empty
// entry does.
bool TagField::hasError(std::string_view newTag, std::int64_t maxLength) {
    return static_cast<std::int64_t>(unicode::graphemeCount(trimmed(newTag))) >= maxLength;
}

// For "  travel " and cap 12 this gives "6/12"; the same trimmed count drives `hasError`.
std::string TagField::counterText(std::string_view newTag, std::int64_t maxLength) {
    return std::to_string(unicode::graphemeCount(trimmed(newTag))) + "/" + std::to_string(maxLength);
}

std::optional<std::string> TagField::acceptedTag(const Tags& tags, std::string_view newTag, bool lowercase) {
    std::string tag = trimmed(newTag);
    if (tag.empty()) return std::nullopt;
    // When `lowercase` is false the tag keeps its typed case, and only the duplicate comparison
    // below is folded.
    if (lowercase) tag = unicode::lowercased(tag);
    std::string folded = unicode::lowercased(tag);
    // Each existing tag is lowered on every call, so "Travel" is refused even when the caller
    // stored "travel" or "TRAVEL".
    bool duplicate = std::any_of(tags.begin(), tags.end(), [&](const std::string& existing) {
        return unicode::canonicallyEqual(unicode::lowercased(existing), folded);
    });
    if (duplicate) return std::nullopt;
    return tag;
}

// Compares without case folding, so removing "Food" keeps "food". Every equal copy is dropped, not
// only the one whose chip was tapped.
TagField::Tags TagField::removing(const Tags& tags, std::string_view tag) {
    Tags kept;
    for (const auto& existing : tags)
        if (!unicode::canonicallyEqual(existing, tag)) kept.push_back(existing);
    return kept;
}

// Editing ----------------------------------------------------------------------------------------------------------

void TagField::takeFieldText(const std::string& fieldText) const {
    // Writes the capped text back into `newTag`, so after each change the input reports, the state
    // holds at most the cap's clusters.
    newTag.set(capped(fieldText, maxTagLength(*config)));
}

void TagField::appendNewTag() const {
    // A refused entry (empty after trimming, or a duplicate) adds nothing, but it is still cleared
    // below.
    if (auto tag = acceptedTag(tags.get(), *newTag, lowercasesTags)) {
        auto list = tags.get();
        list.push_back(*tag);
        // The binding is copied into the closure so that the set runs against the caller's list.
        // The completion copies the whole field so it can reach the scroll proxy state.
        auto bound = tags;
        // The strip is brought to its end once the new chip has come in.
        platform::withAnimation(platform::Animation::defaultAnimation(), [bound, list] { bound.set(list); },
                                [self = *this] { self.scrollToEnd(); });
    }
    // Clearing is posted to the next main-queue turn, after this call has read `newTag`; it runs
    // for accepted and refused entries alike.
    auto typed = newTag;
    platform::MainQueue::shared().post([typed] {
        platform::withAnimation(platform::Animation::defaultAnimation(), [typed] { typed.set(std::string()); });
    });
}

// Does nothing until the strip has appeared and stored its proxy.
void TagField::scrollToEnd() const {
    if (auto stored = *scrollProxy) stored->scrollToEnd();
}

bool TagField::handleReturn() const {
    if (!newTag->empty()) {
        appendNewTag();
        return true;
    }
    // On an empty input, dropping focus collapses the input to zero width when chips exist, so the
    // strip fills the row; the strip is then scrolled back to its first chip 100 ms later.
    isTextFieldFocused.set(false);
    auto proxy = scrollProxy;
    platform::MainQueue::shared().postAfter(std::chrono::milliseconds(100), [proxy] {
        if (auto stored = *proxy) stored->scrollToStart();
    });
    return true;
}

// View -------------------------------------------------------------------------------------------------------------

AnyView TagField::body() const {
    // The label row is added only when a label was given; the box row always follows it.
    std::vector<AnyView> rows;
    if (label) rows.push_back(labelRow());
    const auto& textfields = *config->global->textfields;
    bool focused = *isTextFieldFocused;
    const auto& colors = *config->textfieldColors(*colorScheme);
    // An empty focused background falls back to the normal one, while the outline switches on
    // focus with no such fallback.
    auto fill = asColor(focused && !colors.focusedBackground.empty() ? colors.focusedBackground : colors.background);
    auto outline = asColor(focused ? colors.focusedOutline : colors.outline);
    platform::RoundedRectangle box(textfields.radius, platform::RoundedCornerStyle::continuous);
    rows.push_back(platform::HStack(platform::VerticalAlignment::center, 0, {chipStrip(), textInput()})
                       .background(platform::ColorView(fill))
                       .clipShape(box)
                       .overlay(box.stroke(outline, double(config->global->buttons->border)).allowsHitTesting(false)));
    // A tap anywhere in the stack, label included, focuses the input on the next main-queue turn;
    // the check avoids rewriting focus that is already set.
    auto focus = isTextFieldFocused;
    return platform::VStack(platform::HorizontalAlignment::leading, 0, std::move(rows))
        .contentShape(platform::Rectangle())
        .onTapGesture([focus] {
            platform::MainQueue::shared().post([focus] {
                if (!*focus) focus.set(true);
            });
        });
}

AnyView TagField::labelRow() const {
    auto fg = asColor(config->textfieldColors(*colorScheme)->foreground);
    std::int64_t maxLength = maxTagLength(*config);
    // The counter keeps the default text colour until the limit is reached.
    AnyView counter = platform::Text(tr(counterText(*newTag, maxLength))).font(config->hint());
    if (hasError(*newTag, maxLength)) counter = counter.foregroundColor(asColor(config->palette(*colorScheme)->error));
    return platform::HStack({
               platform::Text(*label).font(config->hint()).foregroundColor(fg),
               platform::Spacer(),
               platform::If(*isTextFieldFocused, counter),
           })
        .padding(platform::Edges::bottom, config->global->textfields->labelPadding);
}

AnyView TagField::chip(const std::string& tag, bool isLast) const {
    const auto& detail = config->componentSpecific->transactionDetail;
    // Chips take their colours from the transaction-detail theme; a configuration without that section gets
    // the built-in ones rather than nothing to read.
    auto colors = detail ? config->txDetailColors(*colorScheme) : Config::makeDefault()->txDetailColors(*colorScheme);
    auto textColor = asColor(colors->tagText);
    // The prefix is added only for display, so removal and duplicate checks see the stored text
    // without it.
    AnyView text = platform::Text(prefix + tag)
                       .fixedSize()
                       .foregroundColor(textColor)
                       .font(config->actionFont())
                       .padding(platform::EdgeInsets{5, 10, 5, 0});
    // The button captures the binding and the chip's text, not its index, so removal works by
    // value through `removing`.
    auto list = tags;
    auto removed = tag;
    AnyView remove = platform::Button(
        [list, removed] {
            platform::withAnimation(platform::Animation::defaultAnimation(),
                                    [list, removed] { list.set(removing(list.get(), removed)); });
        },
                                      systemSymbol("xmark", 12).foregroundColor(textColor))
                         .padding(platform::Edges::trailing, 10);
    return platform::HStack({text, remove})
        .background(platform::RoundedRectangle(4, platform::RoundedCornerStyle::continuous).fill(asColor(colors->tagBg)))
        .padding(platform::EdgeInsets{0, 10, 0, isLast ? 10.0 : 0.0});
}

AnyView TagField::chipStrip() const {
    auto self = *this;
    auto content = ScrollReader([self](std::shared_ptr<ScrollProxyProtocol> proxy) {
        // The list is read whenever the reader builds its content, from the copied field.
        const Tags list = self.tags.get();
        // Chips are identified by their text; a text that repeats gets its occurrence added, so each keeps its own.
        std::vector<AnyView> chips;
        std::map<std::string, int> seen;
        for (const auto& tag : list) {
            // For ["a", "b", "a"] this gives the ids "a", "b" and "a#1".
            int occurrence = seen[tag]++;
            std::string key = occurrence == 0 ? tag : tag + "#" + std::to_string(occurrence);
            chips.push_back(self.chip(tag, tag == list.back())
                                .transition(platform::AnyTransition::opacityTransition())
                                .id(platform::ViewID(key)));
        }
        // Storing the proxy on appear is what makes `scrollToEnd` and the delayed `scrollToStart`
        // able to act.
        auto stored = self.scrollProxy;
        return AnyView(platform::HStack(platform::VerticalAlignment::center, 0, std::move(chips))
                           .onAppear([stored, proxy] { stored.set(proxy); }));
    });
    // The platform's scroll view clips its content; this one draws it whole unless told. Right to left, the
    // engine's row and scroll view already start at the right edge: mirroring the strip (and turning each chip's
    // text back) would put the chips at the left, their gaps on the wrong side.
    AnyView strip = platform::ScrollView(platform::Axis::horizontal, false, content).clipped();
    // When focused, the width is capped at 0.4 of the window so the input keeps room. When
    // unfocused with chips, the width is unlimited and not fixed horizontally, so the strip fills
    // the row while the input collapses.
    bool focused = *isTextFieldFocused;
    bool hugs = focused || tags.get().empty();
    // A horizontal scroll view here is greedy on both axes; the strip keeps its chips' height as the platform's
    // does, and its chips' width (at most the cap) while focused or empty.
    return strip.frame(platform::FlexibleFrame{.maxWidth = focused ? scrollViewWidth() : platform::infinity})
        .fixedSize(hugs, true)
        .layoutPriority(1);
}

AnyView TagField::textInput() const {
    auto self = *this;
    const auto& textfields = *config->global->textfields;
    double vertical = textfields.verticalPadding;
    bool allowEmoji = textfields.allowEmoji;
    using Field = VeskField<VeskPaddedField>;
    // The field gets the theme's vertical padding and no horizontal padding; the leading padding
    // is added outside it.
    auto configuration =
        Field::Configuration([vertical] { return std::make_shared<VeskPaddedField>(vertical, 0, vertical, 0); })
            .value(newTag.binding(), [self](VeskPaddedField& field) { self.takeFieldText(field.text()); })
            .placeholder(tags.get().empty() ? std::optional<std::string>(placeholder) : std::nullopt)
            .font(preferredFont(config->body()))
            .allowEmoji(allowEmoji)
            .focused(isTextFieldFocused.binding())
            .stretches(true, false)
            .shouldChangeCharacters([allowEmoji](VeskPaddedField&, platform::unicode::Utf16Range,
                                                 const std::string& replacement) {
                // A replacement containing an emoji is refused whole unless allowed. Length is not
                // checked here; it is capped after the change.
                return emojiRuleAccepts(allowEmoji, replacement);
            })
            .shouldReturn([self](VeskPaddedField&) { return self.handleReturn(); })
            .onEndedEditing([](VeskPaddedField&, platform::DidEndEditingReason) {})
            .autocapitalizationType(platform::AutocapitalizationType::none)
            .autocorrectionType(platform::AutocorrectionType::no);
    // When unfocused with chips, the input's max width is 0 and the strip takes the row; tapping
    // the stack focuses it again.
    bool collapsed = !*isTextFieldFocused && !tags.get().empty();
    // The caret: the error colour while the counter shows the limit, else the text colour.
    const auto& palette = *config->palette(*colorScheme);
    // This is the same test the counter's colour uses, so the caret and the counter switch at the
    // same keystroke.
    const bool atLimit = hasError(*newTag, maxTagLength(*config));
    return AnyView(Field(configuration))
        .accentColor(asColor(atLimit ? palette.error : palette.foreground))
        .font(config->body())
        .padding(platform::Edges::leading, textfields.horizontalPadding)
        .layoutPriority(1)
        .frame(platform::FlexibleFrame{.maxWidth = collapsed ? 0.0 : platform::infinity});
}

}  // namespace vesk
