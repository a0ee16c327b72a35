// A native view that only draws: drawRect paints it in its own coordinates wherever the tree places it, and what it
// paints outside its area is lost; it has no size of its own and takes no taps.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UI.hpp"
#include "platform/ui/native/ViewRepresentable.hpp"

namespace platform::testing {
namespace {

// Fills its bounds and a point more on every side, and keeps the rectangles it was asked to draw.
class Swatch : public NativeView {
public:
    void drawRect(Canvas& canvas, const Rect& rect) const override {
        asked.push_back(rect);
        canvas.fill(Rect{-1, -1, rect.width() + 2, rect.height() + 2}, Color::red);
    }
    std::string typeName() const override { return "Swatch"; }
    mutable std::vector<Rect> asked;
};

struct SwatchView : ViewRepresentable<SwatchView> {
    using NativeViewType = Swatch;
    std::shared_ptr<Swatch> swatch;
    std::shared_ptr<Swatch> makeView(Context&) const { return swatch; }
    void updateView(Swatch&, Context&) const {}
};

const Pixel white{255, 255, 255, 255};
const Pixel red{255, 0, 0, 255};

TEST(DrawnView, drawsItsBoundsInItsOwnCoordinatesAndNothingOutsideThem) {
    auto swatch = std::make_shared<Swatch>();
    Window window(AnyView(SwatchView{{}, swatch}
                              .frame(20, 10)
                              .padding(EdgeInsets{5, 8, 0, 0})
                              .frame(FlexibleFrame{.maxWidth = infinity, .maxHeight = infinity,
                                                   .alignment = Alignment::topLeading})),
                  {40, 40}, 1);
    const Canvas canvas = window.render();
    EXPECT_EQ(swatch->frame(), (Rect{8, 5, 20, 10}));
    EXPECT_EQ(swatch->asked, (std::vector<Rect>{{0, 0, 20, 10}}));
    struct Case {
        int x, y;
        Pixel expected;
    };
    for (const Case& c : {Case{8, 5, red}, Case{27, 14, red}, Case{7, 5, white}, Case{8, 4, white},
                          Case{28, 14, white}, Case{27, 15, white}})
        EXPECT_EQ(canvas.pixelAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(DrawnView, takesTheSizeOfferedAndLeavesTapsToWhatHoldsIt) {
    auto swatch = std::make_shared<Swatch>();
    int taps = 0;
    Window window(AnyView(SwatchView{{}, swatch}.onTapGesture([&taps] { ++taps; })), {40, 30}, 1);
    window.layout();
    EXPECT_EQ(swatch->frame(), (Rect{0, 0, 40, 30}));
    EXPECT_TRUE(window.tap({20, 15}));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace platform::testing
