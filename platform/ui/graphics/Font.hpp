#pragma once

#include <string>
#include <utility>

namespace platform {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };
enum class FontDesign { standard, monospaced, serif, rounded };

// A font request; the text measurer resolves it through fontconfig (missing glyphs fall back to other fonts).
struct Font {
    std::string family = {};  // a family or face name; empty for the system font of `design`
    double size = 17;
    FontWeight weight = FontWeight::regular;
    bool italic = false;
    FontDesign design = FontDesign::standard;
    bool monospacedDigits = false;

    static Font system(double size, FontWeight weight = FontWeight::regular,
                       FontDesign design = FontDesign::standard) {
        return Font{{}, size, weight, false, design, false};
    }
    static Font custom(std::string family, double size) { return Font{std::move(family), size}; }

    Font withSize(double s) const { Font f = *this; f.size = s; return f; }
    Font withWeight(FontWeight w) const { Font f = *this; f.weight = w; return f; }
    Font withItalic(bool on = true) const { Font f = *this; f.italic = on; return f; }
    Font withMonospacedDigits(bool on = true) const { Font f = *this; f.monospacedDigits = on; return f; }

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace platform
