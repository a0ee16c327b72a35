// One frame of a screen-sized list (full update, layout and render at scale 3) with 200 rows vs 20 rows. Each
// row has an image, two texts and shapes; most of the 200 rows lie below the window.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();
