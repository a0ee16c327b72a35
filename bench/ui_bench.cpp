// One frame of a screen-sized list (full update, layout and render at scale 3) with 200 rows vs 20 rows, and
// frames of scrolling a 10,000-row lazy list. Each row has an image, two texts and shapes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UI.hpp"

namespace {

using namespace platform;

std::shared_ptr<const RasterImage> icon() {
    static auto image = [] {
        std::vector<std::uint8_t> px;
        for (int i = 0; i < 32 * 32; ++i) px.insert(px.end(), {std::uint8_t(i % 255), 120, 200, 255});
        return std::make_shared<const RasterImage>(32, 32, std::move(px));
    }();
    return image;
}

AnyView row(int i) {
    return HStack({
        Image(icon(), 2).resizable().frame(40, 40).clipShape(Circle()),
        VStack(HorizontalAlignment::leading, 2,
               {Text("Merchant " + std::to_string(i)).font(Font::system(16, FontWeight::semibold)),
                Text("12 March · Groceries").font(Font::system(13)).foregroundColor(Color::gray)}),
        Spacer(),
        Text("AED " + std::to_string(10 + i) + ".50").font(Font::system(15)),
        RoundedRectangle(4).fill(Color::green).frame(6, 24),
    })
        .padding(Edges::vertical, 6);
}

AnyView screen(int rows) {
    return VStack(HorizontalAlignment::leading, 0,
                  {Text("Transactions").font(Font::system(28, FontWeight::bold)),
                   ForEach(rows, [](int i) { return row(i); }), Spacer()})
        .padding();
}

void frame(benchmark::State& state) {
    int rows = int(state.range(0));
    Window window(screen(rows), {390, 844}, 3);
    window.render();  // warm the text cache, as a running app has
    for (auto _ : state) {
        window.setRootView(screen(rows));
        Canvas canvas = window.render();
        benchmark::DoNotOptimize(canvas.pixelWidth());
    }
    state.SetLabel(std::to_string(rows) + " rows");
}

BENCHMARK(frame)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// Scrolling a 10,000-row lazy list frame by frame, one scroll step, layout and render per frame: the rows
// scrolled into view are built each frame, so a frame near the end must cost what one near the top does.
// Argument: where the frames are taken, in per cent of the list.
constexpr int lazyRows = 10000;

void lazyScrollFrame(benchmark::State& state) {
    Window window(ScrollView(LazyVStack(HorizontalAlignment::leading, 0, lazyRows, [](int i) { return row(i); })),
                  {390, 844}, 3);
    window.render();
    Point centre{195, 422};
    window.scroll(centre, {0, 1e9});
    double end = window.rootNode()->scrollOffset();
    window.scroll(centre, {0, -1e9});
    window.scroll(centre, {0, end * double(state.range(0)) / 100});
    window.render();
    // Alternate directions so the frames stay at the chosen place however many the benchmark runs.
    double step = 37;
    for (auto _ : state) {
        if (!window.scroll(centre, {0, step})) step = -step;
        step = -step;
        Canvas canvas = window.render();
        benchmark::DoNotOptimize(canvas.pixelWidth());
    }
    state.SetLabel("at " + std::to_string(state.range(0)) + "% of " + std::to_string(lazyRows) + " rows");
}

BENCHMARK(lazyScrollFrame)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The whole list, top to bottom, one frame per step of 400 points: the median frame time (this thread's CPU
// time, so other work on the machine does not count) of the last tenth of the frames against that of the
// first tenth.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void lazyScrollThrough(benchmark::State& state) {
    for (auto _ : state) {
        Window window(ScrollView(LazyVStack(HorizontalAlignment::leading, 0, lazyRows, [](int i) { return row(i); })),
                      {390, 844}, 1);
        window.render();
        std::vector<double> frames;
        for (bool moved = true; moved;) {
            double start = threadSeconds();
            moved = window.scroll({195, 422}, {0, 400});
            Canvas canvas = window.render();
            benchmark::DoNotOptimize(canvas.pixelWidth());
            frames.push_back(threadSeconds() - start);
        }
        std::size_t tenth = std::max<std::size_t>(1, frames.size() / 10);
        auto median = [&](std::size_t from) {
            std::vector<double> part(frames.begin() + long(from), frames.begin() + long(from + tenth));
            std::nth_element(part.begin(), part.begin() + long(tenth / 2), part.end());
            return part[tenth / 2];
        };
        state.counters["frames"] = double(frames.size());
        state.counters["end/top"] = median(frames.size() - tenth) / median(0);
    }
}

BENCHMARK(lazyScrollThrough)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
