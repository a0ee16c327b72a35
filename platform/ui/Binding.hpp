#pragma once
// A two-way reference to a value stored somewhere else: a view's State, a field of it, an observed object's
// property, or a constant.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

template <class T>
class Binding {
public:
    using Get = std::function<T()>;
    using Set = std::function<void(const T&)>;
    using Revision = std::function<std::uint64_t()>;

    Binding(Get get, Set set) : get_(std::move(get)), set_(std::move(set)) {}
    // `revision` counts the writes that changed the stored value. Updates of one turn coalesce, so a value set
    // away and back before the next update reads as unchanged; its revision still tells that it was written.
    Binding(Get get, Set set, Revision revision)
        : get_(std::move(get)), set_(std::move(set)), revision_(std::move(revision)) {}
    // A binding that always reads `value` and ignores writes.
    static Binding constant(T value) {
        return Binding([value] { return value; }, [](const T&) {});
    }

    T get() const { return get_(); }
    void set(const T& value) const { set_(value); }
    T operator*() const { return get_(); }
    // 0 for a binding whose storage keeps no count (a constant, a binding made of closures).
    std::uint64_t revision() const { return revision_ ? revision_() : 0; }

    // A binding to one field of the bound value: writing it writes the whole value back.
    template <class M, class Whole = T>
        requires std::is_class_v<Whole>
    Binding<M> field(M Whole::*member) const {
        auto self = *this;
        return Binding<M>([self, member] { return self.get().*member; },
                          [self, member](const M& v) {
                              T whole = self.get();
                              whole.*member = v;
                              self.set(whole);
                          });
    }

private:
    Get get_;
    Set set_;
    Revision revision_;
};

// A binding that runs `then` after each write through it, once the value is stored.
template <class T, class Then>
Binding<T> afterEachSet(Binding<T> base, Then then) {
    return Binding<T>([base] { return base.get(); },
                      [base, then](const T& v) {
                          base.set(v);
                          then();
                      });
}

// Optional wrapping: a binding to T seen as a binding to an optional T (writing nothing is ignored) ...
template <class T>
Binding<std::optional<T>> optionalBinding(Binding<T> base) {
    return Binding<std::optional<T>>([base] { return std::optional<T>(base.get()); },
                                     [base](const std::optional<T>& v) {
                                         if (v) base.set(*v);
                                     });
}

// ... and a binding to an optional T seen as a binding to T, while it holds a value.
template <class T>
std::optional<Binding<T>> unwrapBinding(Binding<std::optional<T>> base) {
    auto current = base.get();
    if (!current) return std::nullopt;
    auto last = std::make_shared<T>(*current);
    return Binding<T>(
        [base, last] {
            if (auto v = base.get()) *last = *v;
            return *last;
        },
        [base, last](const T& v) {
            *last = v;
            base.set(v);
        });
}

}  // namespace platform
