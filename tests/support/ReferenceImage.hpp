#pragma once
// Pictures of screens as tests: a rendered window is saved for people to look at and compared with the checked-in
// reference of the same name (tests/references/<name>.png). Rendering is deterministic on one set of fonts, so a
// small tolerance only absorbs anti-aliasing noise; a changed layout, colour or text fails. Noise is scattered
// along edges, so besides a share of the whole picture, a small square of it may hold only a few differing pixels:
// a recoloured icon or a changed word differs densely in one place and fails, however small it is.
// A faint change over an area (a loading look drawn at a fraction of its opacity that shows something else, a mask
// that vanished) moves every pixel of a square by a few levels, each within the tolerance; anti-aliasing only moves
// ink from one pixel to its neighbour, which leaves a square's mean where it was. So each square's mean difference
// (signed, per channel) is held too.
//
// On a failure the actual picture and a difference picture (changed pixels red, squares changed faintly throughout
// orange, over a faded copy) are written to reference-failures/ in the build directory. `VESK_RECORD_REFERENCES=1` writes the references instead.
//
// Header only (but for the two directories): it needs the view engine, which the support library does not link.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Image.hpp"
#include "platform/runtime/Activity.hpp"
#include "platform/ui/ScaledImage.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/graphics/Canvas.hpp"
#include "support/SettledRequests.hpp"

namespace testsupport {

// A pixel differs when one of its channels is off by more than this (of 255).
inline constexpr int referenceChannelTolerance = 24;
// A picture matches while at most this share of its pixels differ ...
inline constexpr double referenceDifferingShare = 0.001;
// ... and no square of this side (in pixels, 8 points at the galleries' scale 2) holds more differing pixels than
// `referenceDifferingPerSquare`.
inline constexpr int referenceSquareSide = 16;
inline constexpr int referenceDifferingPerSquare = 8;
// No square's pixels may differ from the reference's by more than this on average, in one channel (of 255).
inline constexpr double referenceSquareMeanDifference = 3.0;

// The count of pictures made on the main thread (platform::picturesMadeOnMainThread) when the running case started or
// its last picture was compared, whichever came later.
std::uint64_t& mainThreadPicturesSeen();

// tests/references in the source tree; screenshots/ and reference-failures/ in the build directory.
std::filesystem::path referencesDir();
std::filesystem::path referenceFailuresDir();
std::filesystem::path defaultScreenshotsDir();

// $VESK_SCREENSHOTS_DIR, else the build's own directory (never one shared between checkouts, whose pictures
// would overwrite each other while being compared).
inline std::filesystem::path screenshotsDir() {
    const char* env = std::getenv("VESK_SCREENSHOTS_DIR");
    auto dir = env && *env ? std::filesystem::path(env) : defaultScreenshotsDir();
    std::filesystem::create_directories(dir);
    return dir;
}

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitizedBuild = true;
#elif defined(__has_feature)
inline constexpr bool sanitizedBuild = __has_feature(address_sanitizer);
#else
inline constexpr bool sanitizedBuild = false;
#endif

inline bool recordingReferences() {
    const char* env = std::getenv("VESK_RECORD_REFERENCES");
    return env && std::string(env) == "1";
}

// Whether a gallery draws picture `name` in look `look` of its `looks` (light, dark, right to left, ...). The plain
// build draws every look and compares each with its reference. Under the sanitizer, which finds memory and
// undefined-behaviour errors rather than wrong pixels, each picture is drawn in one look only, the looks shared
// out among the pictures by name: every look's code still runs instrumented, at a fraction of the cost.
inline bool drawsLook(const std::string& name, std::size_t look, std::size_t looks) {
    return !sanitizedBuild || recordingReferences() || std::hash<std::string>{}(name) % looks == look;
}

// The same for a gallery that draws every state in light and dark, left to right and right to left.
inline bool drawsLook(const std::string& name, platform::ColorScheme scheme, platform::LayoutDirection direction) {
    const std::size_t look = std::size_t(scheme == platform::ColorScheme::dark) * 2 +
                             std::size_t(direction == platform::LayoutDirection::rightToLeft);
    return drawsLook(name, look, 4);
}

// The same for a gallery that lists its pictures one by one ("brand_list", "brand_list_dark", "brand_list_rtl"):
// the pictures whose names differ only in their look words (light, dark, ltr, rtl) are one state's looks, and under
// the sanitizer one of them is drawn.
inline bool drawsPicture(const std::string& name, const std::vector<std::string>& names) {
    if (!sanitizedBuild || recordingReferences()) return true;
    const auto state = [](const std::string& picture) {
        std::string key;
        std::size_t from = 0;
        while (from <= picture.size()) {
            const std::size_t to = std::min(picture.find('_', from), picture.size());
            const std::string word = picture.substr(from, to - from);
            if (word != "light" && word != "dark" && word != "ltr" && word != "rtl") key += word + "_";
            from = to + 1;
        }
        return key;
    };
    const std::string key = state(name);
    std::vector<std::string> looks;
    for (const std::string& other : names)
        if (state(other) == key) looks.push_back(other);
    return looks.empty() || looks[std::hash<std::string>{}(key) % looks.size()] == name;
}

template <class Pictures>
bool drawsPicture(const std::string& name, const Pictures& pictures) {
    std::vector<std::string> names;
    for (const auto& picture : pictures) names.emplace_back(picture.name);
    return drawsPicture(name, names);
}

namespace detail {

inline platform::ImageResult readPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return platform::decodePng(bytes.str());
}

inline bool writeRaster(const platform::RasterImage& image, const std::filesystem::path& path) {
    platform::Canvas canvas(image.width(), image.height(), 1);
    canvas.drawImage(image, platform::Rect{0, 0, double(image.width()), double(image.height())});
    return canvas.writePng(path.string());
}

struct Comparison {
    std::size_t differing = 0;
    int largestDifference = 0;
    // The square holding the most differing pixels: how many, and its top left corner in pixels.
    int densest = 0;
    int densestX = 0, densestY = 0;
    // The square whose mean differs most in one channel: by how much, and its top left corner in pixels.
    double meanShift = 0;
    int shiftedX = 0, shiftedY = 0;
    platform::RasterImage difference;

    bool matches(std::size_t pixels) const {
        return double(differing) <= referenceDifferingShare * double(pixels) &&
               densest <= referenceDifferingPerSquare && meanShift <= referenceSquareMeanDifference;
    }
};

inline Comparison compare(const platform::RasterImage& actual, const platform::RasterImage& reference) {
    Comparison result;
    const auto& a = actual.pixels();
    const auto& r = reference.pixels();
    const int width = actual.width();
    const int across = (width + referenceSquareSide - 1) / referenceSquareSide;
    std::vector<int> squares(std::size_t(across) * std::size_t((actual.height() + referenceSquareSide - 1) /
                                                               referenceSquareSide));
    // Per square and channel, the sum of the signed differences.
    std::vector<std::array<long, 4>> sums(squares.size());
    std::vector<std::uint8_t> diff(a.size());
    for (std::size_t i = 0; i < a.size(); i += 4) {
        const int pixel = int(i / 4);
        const std::size_t square = std::size_t(pixel / width / referenceSquareSide) * std::size_t(across) +
                                   std::size_t(pixel % width / referenceSquareSide);
        int largest = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const int signedDifference = int(a[i + c]) - int(r[i + c]);
            sums[square][c] += signedDifference;
            largest = std::max(largest, std::abs(signedDifference));
        }
        result.largestDifference = std::max(result.largestDifference, largest);
        const bool differs = largest > referenceChannelTolerance;
        if (differs) {
            ++result.differing;
            if (++squares[square] > result.densest) {
                result.densest = squares[square];
                result.densestX = pixel % width / referenceSquareSide * referenceSquareSide;
                result.densestY = pixel / width / referenceSquareSide * referenceSquareSide;
            }
        }
        // Changed pixels in red; the rest a faint grey copy of the reference, so the change can be placed.
        const auto faded = std::uint8_t(200 + (int(r[i]) + r[i + 1] + r[i + 2]) / 3 / 5);
        diff[i] = differs ? 255 : faded;
        diff[i + 1] = differs ? 0 : faded;
        diff[i + 2] = differs ? 0 : faded;
        diff[i + 3] = 255;
    }
    const int down = int(squares.size()) / across;
    for (int y = 0; y < down; ++y) {
        for (int x = 0; x < across; ++x) {
            // A square on the right or bottom edge may be cut short.
            const int w = std::min(referenceSquareSide, width - x * referenceSquareSide);
            const int h = std::min(referenceSquareSide, actual.height() - y * referenceSquareSide);
            double shift = 0;
            for (const long sum : sums[std::size_t(y) * std::size_t(across) + std::size_t(x)])
                shift = std::max(shift, std::abs(double(sum)) / double(w * h));
            if (shift > result.meanShift) {
                result.meanShift = shift;
                result.shiftedX = x * referenceSquareSide;
                result.shiftedY = y * referenceSquareSide;
            }
            if (shift <= referenceSquareMeanDifference) continue;
            // A square changed faintly throughout: its pixels not already red in orange.
            for (int row = 0; row < h; ++row) {
                for (int column = 0; column < w; ++column) {
                    const std::size_t i = (std::size_t(y * referenceSquareSide + row) * std::size_t(width) +
                                           std::size_t(x * referenceSquareSide + column)) * 4;
                    if (diff[i + 1] == 0) continue;
                    diff[i] = 255;
                    diff[i + 1] = 170;
                    diff[i + 2] = 0;
                }
            }
        }
    }
    result.difference = platform::RasterImage(actual.width(), actual.height(), std::move(diff));
    return result;
}

}  // namespace detail

// Saves the window's picture as `<name>.png` in the screenshots directory and checks it against the reference. No
// picture was decoded, rendered or encoded on the main thread while the case built and drew its screens: every
// gallery, which together draw every screen, holds the kit to making its pictures off the thread that draws.
inline void expectMatchesReference(platform::Window& window, const std::string& name) {
    const auto saved = screenshotsDir() / (name + ".png");
    // A vector picture shown larger than it was rendered for asks for that size as it is drawn (drawing never renders
    // one) and is drawn scaled meanwhile, and an image asset is drawn once its picture came from the worker pool: work
    // handed over while drawing, or pictures still on their way, are waited for, and the frame after them taken.
    const std::uint64_t handedOver = platform::activity::count();
    bool written = window.savePng(saved.string());
    if (written && (platform::activity::count() != handedOver || platform::PictureOnItsWay::onTheirWay() > 0)) {
        settleRequests();
        written = window.savePng(saved.string());
    }
    EXPECT_EQ(platform::picturesMadeOnMainThread() - mainThreadPicturesSeen(), 0u)
        << name << ": pictures were decoded, rendered or encoded on the main thread while the screen was built and drawn";
    // What the comparison reads below is the test's own.
    const struct SeenAfterComparing {
        ~SeenAfterComparing() { mainThreadPicturesSeen() = platform::picturesMadeOnMainThread(); }
    } seenAfterComparing;
    if (!written) {
        ADD_FAILURE() << "could not write " << saved;
        return;
    }
    const auto reference = referencesDir() / (name + ".png");
    if (recordingReferences()) {
        std::filesystem::create_directories(reference.parent_path());
        std::filesystem::copy_file(saved, reference, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    if (!std::filesystem::exists(reference)) {
        ADD_FAILURE() << "no reference picture " << reference << "; look at " << saved
                      << " and, if it is right, record it with VESK_RECORD_REFERENCES=1 (e.g. "
                         "VESK_RECORD_REFERENCES=1 ctest --test-dir <build> -R <test>)";
        return;
    }
    auto actual = detail::readPng(saved);
    auto expected = detail::readPng(reference);
    if (!actual || !expected) {
        ADD_FAILURE() << "could not read " << (actual ? reference : saved);
        return;
    }
    const std::filesystem::path failures = referenceFailuresDir();
    std::filesystem::create_directories(failures);
    const auto actualCopy = failures / (name + ".png");
    if (actual->width() != expected->width() || actual->height() != expected->height()) {
        std::filesystem::copy_file(saved, actualCopy, std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << name << ": the picture is " << actual->width() << "×" << actual->height()
                      << " pixels, its reference " << expected->width() << "×" << expected->height() << "; actual in "
                      << actualCopy;
        return;
    }
    const auto result = detail::compare(*actual, *expected);
    const double share = double(result.differing) / (double(actual->width()) * actual->height());
    if (result.matches(std::size_t(actual->width()) * std::size_t(actual->height()))) return;
    const auto differenceFile = failures / (name + "_difference.png");
    std::filesystem::copy_file(saved, actualCopy, std::filesystem::copy_options::overwrite_existing);
    detail::writeRaster(result.difference, differenceFile);
    ADD_FAILURE() << name << ": " << result.differing << " pixels (" << share * 100
                  << " %) differ from the reference by up to " << result.largestDifference << ", " << result.densest
                  << " of them in the " << referenceSquareSide << "-pixel square at (" << result.densestX << ", "
                  << result.densestY << "), and the square at (" << result.shiftedX << ", " << result.shiftedY
                  << ") differs by " << result.meanShift << " on average in one channel; actual in " << actualCopy << ", difference in " << differenceFile
                  << "; if the change is meant, re-record with VESK_RECORD_REFERENCES=1";
}

}  // namespace testsupport
