#pragma once
// A run of read-only text. Its font and colour come from the environment unless set on the text itself; runs
// with their own styles concatenate with `+`.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.hpp"

namespace platform {

class Text : public View<Text> {
public:
    explicit Text(std::string content);
    explicit Text(const char* content) : Text(std::string(content)) {}

    // Styling of this text's own runs (returns Text, so styled texts still concatenate)
    Text font(Font font) const;
    Text foregroundColor(Color color) const;
    Text fontWeight(FontWeight weight) const;
    Text bold() const { return fontWeight(FontWeight::bold); }
    Text italic() const;
    Text underline(bool on = true) const;
    friend Text operator+(const Text& a, const Text& b);

    std::string plainText() const;
    ElementPtr element() const;

    struct Run {
        std::string text;
        std::optional<Font> font;
        std::optional<Color> color;
        std::optional<FontWeight> weight;
        bool italic = false;
        bool underline = false;
    };

private:
    template <class F>
    Text withRuns(F change) const;
    std::vector<Run> runs_;
};

}  // namespace platform
