/*
 * Provides fixed Unicode character sets built from ICU set patterns, plus complements and
 * membership tests. Each named set is parsed and frozen once, on first use, and kept in a
 * function-local static. Every `CharacterSet` returned for that name shares the same `Impl`
 * through a `shared_ptr`. `inverted()` builds a new frozen set rather than changing the shared
 * one.
 */
#include "platform/foundation/CharacterSet.hpp"

#include <stdexcept>

#include <unicode/uniset.h>

namespace platform {

struct CharacterSet::Impl {
    icu::UnicodeSet set;
};

namespace {

// The patterns are fixed in this file, so a parse failure is a programming error and throws
// `std::logic_error` instead of returning an empty set.
std::shared_ptr<const CharacterSet::Impl> frozenSet(const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto impl = std::make_shared<CharacterSet::Impl>();
    impl->set.applyPattern(icu::UnicodeString(pattern), status);
    if (U_FAILURE(status)) {
        throw std::logic_error("CharacterSet: bad built-in pattern");
    }
    impl->set.freeze();  // frozen sets are safe to read from any thread
    return impl;
}

}  // namespace

CharacterSet::CharacterSet(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

CharacterSet CharacterSet::whitespaces() {
    // The static is initialised once, on the first call; later calls wrap the same frozen set.
    static const auto set = frozenSet(u"[[:Zs:]\\u0009]");
    return CharacterSet(set);
}

CharacterSet CharacterSet::whitespacesAndNewlines() {
    static const auto set = frozenSet(u"[[:Z:]\\u000A-\\u000D\\u0085]");
    return CharacterSet(set);
}

CharacterSet CharacterSet::newlines() {
    static const auto set = frozenSet(u"[\\u000A-\\u000D\\u0085\\u2028\\u2029]");
    return CharacterSet(set);
}

CharacterSet CharacterSet::alphanumerics() {
    static const auto set = frozenSet(u"[[:L:][:M:][:N:]]");
    return CharacterSet(set);
}

CharacterSet CharacterSet::blanks() {
    static const auto set = frozenSet(u"[[:White_Space:][:Default_Ignorable_Code_Point:]]");
    return CharacterSet(set);
}

CharacterSet CharacterSet::presentationMarks() {
    static const auto set = frozenSet(u"[[:Variation_Selector:]\\U000E0020-\\U000E007F]");
    return CharacterSet(set);
}

CharacterSet CharacterSet::inverted() const {
    // `addAll` copies the members into a fresh, unfrozen set, which `complement()` can then change
    // before it is frozen again.
    auto impl = std::make_shared<Impl>();
    // A plain copy of a frozen set stays frozen, so complement() would do nothing.
    impl->set.addAll(impl_->set);
    impl->set.complement();
    impl->set.freeze();
    return CharacterSet(impl);
}

bool CharacterSet::contains(char32_t scalar) const {
    return impl_->set.contains(static_cast<UChar32>(scalar));
}

}  // namespace platform
