/*
 * Memoizes an inner measurer's layouts in a least-recently-used cache. Every input that affects
 * shaping is written into one byte-string key. A list keeps the entries in order of use, and a
 * hash map from key to list position finds them. A hit moves its entry to the front. A miss shapes
 * the text, inserts the result at the front and drops the back entry once the capacity is passed.
 */
#include "platform/ui/graphics/CachingTextMeasurer.hpp"

#include <cstring>
#include <list>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

// Everything that changes a layout, written out exactly (doubles by their bytes), so equal keys mean equal
// inputs.
class KeyWriter {
public:
    KeyWriter& operator<<(double v) {
        char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        key_.append(bytes, sizeof v);
        return *this;
    }
    // Ints, bools and enums are widened to doubles, so every field takes a slot of the same byte
    // width.
    KeyWriter& operator<<(int v) { return *this << static_cast<double>(v); }
    KeyWriter& operator<<(bool v) { return *this << (v ? 1.0 : 0.0); }
    // The length prefix keeps the runs "ab" + "c" and "a" + "bc" from producing the same bytes.
    KeyWriter& operator<<(const std::string& s) {
        *this << static_cast<double>(s.size());
        key_ += s;
        return *this;
    }
    template <class E>
        requires std::is_enum_v<E>
    KeyWriter& operator<<(E e) { return *this << static_cast<int>(e); }
    std::string take() { return std::move(key_); }

private:
    std::string key_;
};

std::string keyFor(const AttributedText& text, const TextOptions& o) {
    KeyWriter w;
    w << static_cast<int>(text.runs.size());
    for (const auto& run : text.runs) {
        const Font& f = run.style.font;
        const Color& c = run.style.color;
        w << run.text << f.family << f.size << f.weight << f.italic << f.design << f.monospacedDigits << c.r << c.g
          << c.b << c.a << run.style.underline;
    }
    // Writing has_value separately keeps "no width" apart from an explicit width of 0.
    w << o.width.has_value() << o.width.value_or(0) << o.lineLimit << o.truncation << o.alignment << o.direction
      << o.minimumScaleFactor;
    return w.take();
}

}  // namespace

struct CachingTextMeasurer::Cache {
    using Entry = std::pair<std::string, TextLayout>;
    std::size_t capacity;
    std::list<Entry> recent;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
};

CachingTextMeasurer::CachingTextMeasurer(std::shared_ptr<TextMeasurer> inner, std::size_t capacity)
    : inner_(std::move(inner)), cache_(std::make_unique<Cache>()) {
    // A capacity of 0 is raised to 1, so the entry just inserted always survives its own
    // insertion.
    cache_->capacity = std::max<std::size_t>(capacity, 1);
}

CachingTextMeasurer::~CachingTextMeasurer() = default;

TextLayout CachingTextMeasurer::layout(const AttributedText& text, const TextOptions& options) {
    std::string key = keyFor(text, options);
    if (auto found = cache_->index.find(key); found != cache_->index.end()) {
        ++hits_;
        // splice relinks the node in place, so the iterator stored in the index stays valid.
        cache_->recent.splice(cache_->recent.begin(), cache_->recent, found->second);
        return found->second->second;
    }
    ++misses_;
    TextLayout layout = inner_->layout(text, options);
    cache_->recent.emplace_front(key, layout);
    cache_->index.emplace(std::move(key), cache_->recent.begin());
    // The map entry is erased first, because it is looked up by the back node's key, which
    // pop_back destroys.
    if (cache_->recent.size() > cache_->capacity) {
        cache_->index.erase(cache_->recent.back().first);
        cache_->recent.pop_back();
    }
    return layout;
}

std::size_t CachingTextMeasurer::size() const { return cache_->recent.size(); }

void CachingTextMeasurer::clear() {
    cache_->recent.clear();
    cache_->index.clear();
}

}  // namespace platform
