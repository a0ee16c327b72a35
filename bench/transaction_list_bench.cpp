// The transaction list screen from its component's arguments, over the local test server: one frame (update,
// layout and render at scale 3) with 10,000 loaded transactions against one with 20, as the median of this
// thread's CPU time per frame, and the heap the list holds per loaded transaction. Then the screen's frames
// against drawing what it shows (the same texts in the same fonts, the leading circles and the separators)
// straight with cairo and pango: a frame that builds the screen again, and frames after one change inside it
// (a character typed in the search field, the reported switch toggled).
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "FrameBench.hpp"
#include "TransactionPages.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/ui/controls/VeskSwitchStyle.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "FrameTiming.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "support/TestServer.hpp"

namespace {

using testsupport::TestAnswer;
using vesk::bench::envelope;
using vesk::bench::heapInUse;
using vesk::bench::median;
using vesk::bench::threadSeconds;
using vesk::bench::transactionPage;

// A screen whose first page holds `count` transactions.
struct LoadedList : vesk::bench::LoadedScreen {
    explicit LoadedList(int count) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/txncategory", TestAnswer{.body = envelope(platform::Json::array())});
        server.on("GET", "/v1/txntag", TestAnswer{.body = envelope(platform::Json::array())});
        server.on("GET", "/v1/transaction", TestAnswer{.body = transactionPage(count)});
        // Loaded when the first rows of the page show.
        window = vesk::bench::loadedWindow(screen(), "POS PURCHASE 100001 DUBAI AE");
        // The answer's bytes are the server's, not the list's.
        server.on("GET", "/v1/transaction", TestAnswer{});
    }

    vesk::TransactionListViewImpl screen() const {
        return vesk::TransactionListViewImpl(config, {server.baseUrl(), "token", "c-1"}, std::nullopt, false,
                                             std::nullopt, std::nullopt, false, true, true, std::nullopt, {},
                                             std::nullopt, std::nullopt, nullptr);
    }
    double frameSeconds() { return vesk::bench::frameSeconds(*window, screen()); }

    testsupport::TestServer server;
    std::shared_ptr<vesk::Config> config = vesk::Config::makeDefault();
    std::unique_ptr<platform::Window> window;
};

// Frames of both screens taken in turn, so a change of the machine's load weighs on both alike.
void listFrame(benchmark::State& state) {
    // The first screen of a process also fills what every later one shares (fonts, caches, worker threads): a screen
    // shown and dropped first keeps that out of the small screen's heap, which is taken off the large one's.
    { LoadedList warmUp(20); }
    const std::size_t heapBefore = heapInUse();
    LoadedList small(20);
    const std::size_t heapSmall = heapInUse();
    LoadedList large(10000);
    const std::size_t heapLarge = heapInUse();
    for (auto _ : state) {
        std::vector<double> smallFrames;
        std::vector<double> largeFrames;
        for (int frame = 0; frame < 100; ++frame) {
            smallFrames.push_back(small.frameSeconds());
            largeFrames.push_back(large.frameSeconds());
        }
        state.counters["ms/frame 20"] = median(smallFrames) * 1e3;
        state.counters["ms/frame 10000"] = median(largeFrames) * 1e3;
        state.counters["10000/20"] = median(largeFrames) / median(smallFrames);
    }
    const double perTransaction =
        (double(heapLarge - heapSmall) - double(heapSmall - heapBefore)) / double(10000 - 20);
    state.counters["bytes/transaction"] = perTransaction;
    std::printf("heap held per loaded transaction: %.0f bytes\n", perTransaction);
}

BENCHMARK(listFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the screen shows, read from its laid-out tree once, to be drawn without the engine.
struct RawScene {
    struct Label {
        std::string text;
        platform::Font font;
        platform::Color color;
        platform::Rect frame;
    };
    std::vector<Label> labels;
    std::vector<platform::Rect> circles;
    std::vector<std::pair<platform::Rect, platform::Color>> separators;
    platform::Size size;
    double scale = 3;
};

bool isVisible(const platform::Rect& frame, const platform::Size& window) {
    return frame.width() > 0 && frame.height() > 0 && frame.maxX() > 0 && frame.maxY() > 0 &&
           frame.minX() < window.width && frame.minY() < window.height;
}

RawScene sceneOf(platform::Window& window) {
    RawScene scene;
    scene.size = window.size();
    scene.scale = window.scale();
    const platform::Inspector inspector(window);
    const auto all = [&](const std::string& type) {
        return inspector.findAll([&](const platform::Node& n) { return n.typeName() == type; });
    };
    for (const auto& text : all("Text")) {
        const platform::Rect frame = text.frame();
        if (text.text().empty() || !isVisible(frame, scene.size)) continue;
        scene.labels.push_back({text.text(), text.font().value_or(platform::Font{}),
                                text.color().value_or(platform::Color::black), frame});
    }
    for (const auto& image : all(platform::demangledTypeName(typeid(vesk::ImageView)))) {
        if (isVisible(image.frame(), scene.size)) scene.circles.push_back(image.frame());
    }
    for (const auto& divider : all("Divider")) {
        if (isVisible(divider.frame(), scene.size))
            scene.separators.emplace_back(divider.frame(), divider.color().value_or(platform::Color::grayLevel(0.8)));
    }
    return scene;
}

// The families the kit's measurer asks fontconfig for.
const char* familyOf(const platform::Font& font) {
    if (!font.family.empty()) return font.family.c_str();
    if (font.design == platform::FontDesign::monospaced) return "DejaVu Sans Mono";
    if (font.design == platform::FontDesign::serif) return "Noto Serif, DejaVu Serif";
    return "Noto Sans, Noto Sans Arabic, DejaVu Sans";
}

PangoWeight weightOf(platform::FontWeight weight) {
    switch (weight) {
        case platform::FontWeight::ultraLight: return PANGO_WEIGHT_THIN;
        case platform::FontWeight::thin: return PANGO_WEIGHT_ULTRALIGHT;
        case platform::FontWeight::light: return PANGO_WEIGHT_LIGHT;
        case platform::FontWeight::regular: return PANGO_WEIGHT_NORMAL;
        case platform::FontWeight::medium: return PANGO_WEIGHT_MEDIUM;
        case platform::FontWeight::semibold: return PANGO_WEIGHT_SEMIBOLD;
        case platform::FontWeight::bold: return PANGO_WEIGHT_BOLD;
        case platform::FontWeight::heavy: return PANGO_WEIGHT_ULTRABOLD;
        case platform::FontWeight::black: return PANGO_WEIGHT_HEAVY;
    }
    return PANGO_WEIGHT_NORMAL;
}

void setSource(cairo_t* cr, const platform::Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// One frame drawn by hand, as a program without the engine would: a fresh surface, every text shaped and drawn
// in its frame (one line, ellipsized), the circles and the separators filled.
double rawFrameSeconds(const RawScene& scene) {
    const double start = threadSeconds();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(scene.size.width * scene.scale),
                                   int(scene.size.height * scene.scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scene.scale, scene.scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const platform::Rect& circle : scene.circles) {
        const double radius = std::min(circle.width(), circle.height()) / 2;
        cairo_new_path(cr);
        cairo_arc(cr, circle.midX(), circle.midY(), radius, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.92, 0.93, 0.95);
        cairo_fill(cr);
    }
    for (const auto& [frame, color] : scene.separators) {
        cairo_rectangle(cr, frame.minX(), frame.minY(), frame.width(), frame.height());
        setSource(cr, color);
        cairo_fill(cr);
    }
    PangoContext* context = pango_cairo_create_context(cr);
    for (const RawScene::Label& label : scene.labels) {
        PangoLayout* layout = pango_layout_new(context);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, familyOf(label.font));
        pango_font_description_set_absolute_size(font, label.font.size * PANGO_SCALE);
        pango_font_description_set_weight(font, weightOf(label.font.weight));
        pango_font_description_set_style(font, label.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, label.text.c_str(), int(label.text.size()));
        pango_layout_set_width(layout, int(label.frame.width() * PANGO_SCALE) + 1);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        cairo_move_to(cr, label.frame.minX(), label.frame.minY());
        setSource(cr, label.color);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    g_object_unref(context);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return threadSeconds() - start;
}

// The time of one change made by `change` and the frame that shows it.
template <class Change>
double changedFrameSeconds(platform::Window& window, Change&& change) {
    const double start = threadSeconds();
    change();
    platform::Canvas canvas = window.render();
    benchmark::DoNotOptimize(canvas.pixelWidth());
    return threadSeconds() - start;
}

// The screen's frames against raw drawing of what it shows, taken in turn; the ratios are of medians.
void frameAgainstRawDrawing(benchmark::State& state) {
    LoadedList list(20);
    const RawScene scene = sceneOf(*list.window);
    std::printf("raw drawing: %zu texts, %zu circles, %zu separators\n", scene.labels.size(), scene.circles.size(),
                scene.separators.size());
    platform::NativeInspector native(*list.window);
    for (auto _ : state) {
        std::vector<double> raw, full, typed, toggled;
        for (int frame = 0; frame < 60; ++frame) {
            raw.push_back(rawFrameSeconds(scene));
            full.push_back(list.frameSeconds());
        }
        // Typing: the search field keeps the focus (and the keyboard stays up) from the first frame on; the search
        // itself waits for a pause in the typing, which never comes here.
        list.window->render();
        if (!native.nativeViews().empty()) native.focus(*native.nativeViews().front());
        list.window->render();
        for (int frame = 0; frame < 60; ++frame) {
            raw.push_back(rawFrameSeconds(scene));
            typed.push_back(changedFrameSeconds(*list.window, [&] {
                if (frame % 2 == 0) native.type("a");
                else native.backspace();
            }));
        }
        native.resign();
        list.window->render();
        const platform::Inspector inspector(*list.window);
        for (int frame = 0; frame < 60; ++frame) {
            raw.push_back(rawFrameSeconds(scene));
            toggled.push_back(changedFrameSeconds(*list.window, [&] {
                const platform::Rect toggle = inspector.find<vesk::VeskToggle>().frame();
                list.window->tap({toggle.maxX() - 10, toggle.midY()});
            }));
        }
        const double rawMs = median(raw) * 1e3;
        state.counters["ms raw"] = rawMs;
        state.counters["ms full"] = median(full) * 1e3;
        state.counters["ms typed"] = median(typed) * 1e3;
        state.counters["ms toggled"] = median(toggled) * 1e3;
        std::printf("ratio full frame / raw drawing: %.2f (goal at most 2)\n", median(full) * 1e3 / rawMs);
        std::printf("ratio frame after a typed character / raw drawing: %.2f (goal at most 1.3)\n",
                    median(typed) * 1e3 / rawMs);
        std::printf("ratio frame after the reported switch / raw drawing: %.2f (goal at most 1.3)\n",
                    median(toggled) * 1e3 / rawMs);
    }
}

BENCHMARK(frameAgainstRawDrawing)->Iterations(1)->Unit(benchmark::kMillisecond);


}  // namespace

BENCHMARK_MAIN();
