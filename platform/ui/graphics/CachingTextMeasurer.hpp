#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/graphics/TextMeasurer.hpp"

namespace platform {

// Keeps the most recently used layouts by (text, styles, options), so text that did not change is never shaped
// again. Not thread-safe, like the measurers.
class CachingTextMeasurer final : public TextMeasurer {
public:
    explicit CachingTextMeasurer(std::shared_ptr<TextMeasurer> inner, std::size_t capacity = 1024);
    ~CachingTextMeasurer() override;
    TextLayout layout(const AttributedText& text, const TextOptions& options) override;

    std::size_t hits() const { return hits_; }
    std::size_t misses() const { return misses_; }
    std::size_t size() const;
    void clear();

private:
    struct Cache;
    std::shared_ptr<TextMeasurer> inner_;
    std::unique_ptr<Cache> cache_;
    std::size_t hits_ = 0;
    std::size_t misses_ = 0;
};

}  // namespace platform
