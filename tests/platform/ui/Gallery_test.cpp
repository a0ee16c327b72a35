// Renders a gallery of the engine's views with real fonts to PNG files for people to look at: stacks, Latin and
// Arabic text, shapes, shadow, blur and a gradient mask, in light and dark. Files go to $VESK_SCREENSHOTS_DIR
// (or the build directory's screenshots/); each is compared with its reference picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/Inspector.hpp"
#include "platform/ui/UI.hpp"
#include "support/ReferenceImage.hpp"

namespace platform {
namespace {

// A 4 × 4 checkerboard, the stand-in for a decoded asset.
std::shared_ptr<const RasterImage> checkerboard() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool dark = (x + y) % 2 == 0;
            px.insert(px.end(), {std::uint8_t(dark ? 40 : 220), std::uint8_t(dark ? 90 : 220), 200, 255});
        }
    return std::make_shared<const RasterImage>(4, 4, std::move(px));
}

AnyView row(std::string title, std::string detail, Color tint) {
    return HStack({
        Circle().fill(tint).frame(36, 36),
        VStack(HorizontalAlignment::leading, 2,
               {Text(std::move(title)).font(Font::system(17, FontWeight::semibold)),
                Text(std::move(detail)).font(Font::system(13)).foregroundColor(Color::gray)}),
        Spacer(),
        Text("AED 120.50").font(Font::system(15, FontWeight::medium)),
    });
}

// A card the way the kit draws one: padded content on a rounded fill, over a tinted layer that casts a soft
// shadow and is blurred as a whole.
AnyView card(AnyView content, Color tint) {
    auto shape = RoundedRectangle(10, RoundedCornerStyle::continuous);
    AnyView back = ColorView(tint.opacity(0.1)).clipShape(shape).shadow(Color::blue.opacity(1), 25, 0, 15).blur(1);
    return content.padding().background(ZStack({back, shape.fill(Color::white)}));
}

AnyView gallery() {
    Gradient fade = Gradient::evenlySpaced({Color::black.opacity(0.3), Color::black, Color::black.opacity(0.3)});
    return VStack(HorizontalAlignment::leading, 12, {
        Text("Gallery").font(Font::system(28, FontWeight::bold)),
        row("Groceries", "12 transactions", Color::green),
        Divider(),
        row("Transport", "Metro card", Color::orange),
        Text("مرحبا بكم في ملخص المصاريف الشهرية").font(Font::system(17)).lineLimit(1),
        Text("A long paragraph that wraps over several lines and is truncated at the end of the second line.")
            .font(Font::system(15))
            .lineLimit(2),
        HStack({
            RoundedRectangle(12).fill(Color::blue).frame(60, 40).shadow(Color::black.opacity(0.5), 6, 0, 4),
            Capsule().stroke(Color::red, 3).frame(70, 30),
            RoundedRectangle(CornerRadii{16, 0, 16, 0}).fill(GradientFill{Gradient::evenlySpaced({Color::purple, Color::pink})})
                .frame(60, 40),
            Image(checkerboard(), 0.1).resizable().frame(40, 40).cornerRadius(8),
        }),
        HStack({card(Text("Card"), Color::black), card(Text("Active").bold(), Color::blue)}),
        HStack({ColorView(Color::green).frame(60, 30).clipShape(Capsule()).shadow(Color::blue, 8, 0, 10).blur(1)}),
        HStack({
            ColorView(Color::orange).frame(90, 40).mask(LinearGradientView(fade, UnitPoint::topLeading(), UnitPoint::bottomTrailing())),
            Text("Blurred").font(Font::system(20, FontWeight::bold)).blur(2),
            Text("Clipped text in a circle").frame(50, 50).background(Color::yellow).clipShape(Circle()),
        }),
        Spacer(),
    }).padding();
}

TEST(Gallery, rendersLightDarkAndRightToLeftPngs) {
    auto dir = testsupport::screenshotsDir();
    struct Variant {
        const char* file;
        ColorScheme scheme;
        LayoutDirection direction;
    };
    for (auto v : {Variant{"gallery_light.png", ColorScheme::light, LayoutDirection::leftToRight},
                   Variant{"gallery_dark.png", ColorScheme::dark, LayoutDirection::leftToRight},
                   Variant{"gallery_rtl.png", ColorScheme::light, LayoutDirection::rightToLeft}}) {
        Window window(gallery(), {390, 600}, 2);
        window.setColorScheme(v.scheme);
        window.setLayoutDirection(v.direction);
        auto path = dir / v.file;
        testsupport::expectMatchesReference(window, path.stem().string());
    }
}

}  // namespace
}  // namespace platform
