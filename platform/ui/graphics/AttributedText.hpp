#pragma once

#include <string>
#include <vector>

#include "platform/ui/graphics/Color.hpp"
#include "platform/ui/graphics/Font.hpp"

namespace platform {

struct TextStyle {
    Font font = {};
    Color color = Color::black;
    bool underline = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A run of UTF-8 text drawn in one style.
struct TextRun {
    std::string text = {};
    TextStyle style = {};

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Styled text: runs laid out one after the other as one paragraph flow ("\n" breaks lines).
struct AttributedText {
    std::vector<TextRun> runs;

    AttributedText() = default;
    AttributedText(std::string text, TextStyle style) { runs.push_back({std::move(text), std::move(style)}); }
    explicit AttributedText(std::vector<TextRun> r) : runs(std::move(r)) {}

    AttributedText& append(std::string text, TextStyle style) {
        runs.push_back({std::move(text), std::move(style)});
        return *this;
    }
    std::string plainText() const {
        std::string s;
        for (const auto& r : runs) s += r.text;
        return s;
    }
    bool isEmpty() const {
        for (const auto& r : runs)
            if (!r.text.empty()) return false;
        return true;
    }

    friend bool operator==(const AttributedText&, const AttributedText&) = default;
};

}  // namespace platform
