/*
 * Describes a toast and draws it as a banner, a HUD capsule or a centred alert card. body first
 * makes a resolved copy for the screen's colour scheme, then dispatches on the display mode. A
 * toast built from a message and config keeps the config until resolved turns it into concrete
 * icon, text and background colours. Free helpers build the shared pieces: textLines for the title
 * and subtitle, iconOf for the banner and HUD icons, and alertBackground for a fill or a blur.
 */
#include "VeskSDK/ui/foundation/AlertToast.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/ActivityIndicator.hpp"
#include "VeskSDK/ui/foundation/AnimatedMark.hpp"
#include "VeskSDK/ui/foundation/BlurView.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Color;
using platform::Edges;
using platform::Font;
using platform::FontWeight;
using platform::HorizontalAlignment;
using platform::Text;

namespace {

using Kind = AlertToast::AlertType::Kind;

// Fallback fonts, used where the style sets none.
const Font headline = Font::system(17, FontWeight::bold);
const Font subheadline = Font::system(15);
const Font bodyBold = Font::system(17, FontWeight::bold);
const Font footnote = Font::system(13);

AnyView tinted(AnyView view, Color color) { return view.foregroundColor(color); }

AnyView hudIcon(AnyView image) { return image.frame(platform::FlexibleFrame{.maxWidth = 20, .maxHeight = 20}); }

AnyView assetTemplate(const std::string& name) {
    return platform::Image(name).resizable().renderingMode(platform::Image::RenderingMode::template_).scaledToFit();
}

}  // namespace

// Each kind compares only the fields it uses: loading and regular ignore name and colour, while
// complete and error ignore the name.
bool operator==(const AlertToast::AlertType& a, const AlertToast::AlertType& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Kind::loading:
        case Kind::regular:
            return true;
        case Kind::complete:
        case Kind::error:
            return a.color == b.color;
        case Kind::systemImage:
        case Kind::image:
            return a.name == b.name && a.color == b.color;
    }
    // Reached only for a kind value outside the listed cases.
    return false;
}

AlertToast::AlertToast(DisplayMode displayMode, AlertType type, std::optional<std::string> title,
                       std::optional<std::string> subTitle, std::optional<AlertStyle> style)
    : displayMode(displayMode),
      type(std::move(type)),
      title(std::move(title)),
      subTitle(std::move(subTitle)),
      style(std::move(style)) {}

// The colours stay clear here and are chosen by resolved when the toast is shown, so it follows
// the showing screen's scheme. The message becomes the title, with no subtitle or style.
AlertToast::AlertToast(std::optional<std::string> message, std::shared_ptr<Config> config, bool isWarning)
    : displayMode(DisplayMode::banner(BannerAnimation::pop)),
      type(isWarning ? AlertType::error(Color::clear) : AlertType::complete(Color::clear)),
      title(std::move(message)),
      paletteSource_(std::move(config)),
      isWarning_(isWarning) {}

AlertToast AlertToast::resolved(platform::ColorScheme scheme) const {
    AlertToast out = *this;
    // A toast built with explicit colours comes back unchanged.
    if (!paletteSource_) return out;
    const Config& config = *paletteSource_;
    // Each colour is asked of the palette afresh, as the scheme of the showing screen gives it.
    Color icon = paletteColor(paletteFor(config, scheme).background);
    Color background = paletteColor(isWarning_ ? paletteFor(config, scheme).error : paletteFor(config, scheme).success);
    Color titleColor = paletteColor(paletteFor(config, scheme).background);
    Color subTitleColor = paletteColor(paletteFor(config, scheme).background);
    // The icon, title and subtitle all take the palette's background colour; the card takes the
    // error colour for a warning and success otherwise.
    out.type = isWarning_ ? AlertType::error(icon) : AlertType::complete(icon);
    out.style = AlertStyle{background, titleColor, subTitleColor, config.body(), config.hint(), std::nullopt};
    // Cleared so the returned copy is final: resolving it again returns it unchanged.
    out.paletteSource_.reset();
    return out;
}

AnyView textColor(AnyView content, std::optional<Color> color) {
    // With no colour, the content keeps the colour it inherits.
    return color ? content.foregroundColor(*color) : content;
}

AnyView alertBackground(AnyView content, std::optional<Color> color) {
    if (color) return content.background(platform::ColorView(*color));
    // No background colour gives a blurred backdrop instead.
    return content.background(BlurView());
}

AnyView AlertToast::body() const {
    // Every form draws from the resolved copy, never from this.
    AlertToast toast = resolved(*colorScheme);
    switch (toast.displayMode.kind) {
        case DisplayMode::Kind::alert:
            return toast.alert();
        case DisplayMode::Kind::hud:
            return toast.hud();
        case DisplayMode::Kind::banner:
            break;
    }
    // Banner is also what any mode outside the listed kinds gets.
    return toast.banner();
}

namespace {

// The title and subtitle lines the HUD and alert forms share.
std::vector<AnyView> textLines(const AlertToast& t) {
    const auto& s = t.style;
    std::vector<AnyView> lines;
    // Title and subtitle are both translated. Unless the style sets a font, the title uses the
    // bold 17-point font and the subtitle the 13-point font at 70% opacity.
    if (t.title) {
        lines.push_back(textColor(Text(tr(*t.title))
                                      .font(s && s->titleFont ? *s->titleFont : bodyBold)
                                      .multilineTextAlignment(platform::TextAlignment::center),
                                  s ? s->titleColor : std::nullopt));
    }
    if (t.subTitle) {
        lines.push_back(textColor(Text(tr(*t.subTitle))
                                      .font(s && s->subTitleFont ? *s->subTitleFont : footnote)
                                      .opacity(0.7)
                                      .multilineTextAlignment(platform::TextAlignment::center),
                                  s ? s->subTitleColor : std::nullopt));
    }
    return lines;
}

std::optional<Color> backgroundOf(const AlertToast& t) { return t.style ? t.style->backgroundColor : std::nullopt; }

// The icon of the banner and HUD forms: the HUD sizes every image to 20 points and tints its success mark.
AnyView iconOf(const AlertToast::AlertType& type, bool hud) {
    auto sized = [hud](AnyView image) { return hud ? hudIcon(std::move(image)) : image; };
    double side = hud ? 20 : 17;
    switch (type.kind) {
        case Kind::complete:
            // The banner's success icon is the kit's own asset and is left untinted; every other
            // icon takes the type's colour.
            if (hud) return tinted(sized(systemSymbol("checkmark", side)), type.color);
            return Config::loadImage("vesk_sdk_asset_toast_success", Config::resourceBundle());
        case Kind::error:
            return tinted(sized(systemSymbol("xmark", side)), type.color);
        case Kind::systemImage:
            return tinted(sized(systemSymbol(type.name, side)), type.color);
        case Kind::image:
            if (hud) return tinted(hudIcon(assetTemplate(type.name)), type.color);
            return tinted(platform::Image(type.name).renderingMode(platform::Image::RenderingMode::template_), type.color);
        case Kind::loading:
            // Loading ignores the HUD sizing and shows the indicator at its own size.
            return ActivityIndicator();
        case Kind::regular:
            break;
    }
    // Regular toasts have no icon.
    return platform::EmptyView();
}

}  // namespace

AnyView AlertToast::banner() const {
    AnyView icon = iconOf(type, false);
    const auto& s = style;
    std::vector<AnyView> block{
        platform::HStack({icon, Text(tr(title.value_or(""))).font(s && s->titleFont ? *s->titleFont : headline)})};
    if (subTitle) block.push_back(Text(tr(*subTitle)).font(s && s->subTitleFont ? *s->subTitleFont : subheadline));
    // The title colour is applied to the whole block, so the subtitle shares it.
    AnyView card = textColor(platform::VStack(HorizontalAlignment::leading, 10, std::move(block))
                                 .multilineTextAlignment(platform::TextAlignment::leading),
                             s ? s->titleColor : std::nullopt)
                       .padding()
                       .frame(platform::FlexibleFrame{.maxWidth = 400, .alignment = platform::Alignment::leading});
    card = alertBackground(card, backgroundOf(*this))
               .clipShape(platform::RoundedRectangle(10, platform::RoundedCornerStyle::continuous))
               .padding(Edges::leading | Edges::trailing | Edges::top);
    // The trailing spacer pushes the card to the top of the space it is given.
    return platform::VStack({card, platform::Spacer()});
}

AnyView AlertToast::hud() const {
    AnyView icon = iconOf(type, true);
    std::vector<AnyView> row{icon};
    // With neither title nor subtitle, the capsule holds only the icon. A regular toast centres
    // its lines; the others align them beside the icon.
    if (title || subTitle) {
        row.push_back(platform::VStack(
            type.kind == Kind::regular ? HorizontalAlignment::center : HorizontalAlignment::leading, 2, textLines(*this)));
    }
    AnyView capsule = platform::HStack(platform::VerticalAlignment::center, 16, std::move(row))
                          .padding(Edges::horizontal, 24)
                          .padding(Edges::vertical, 8)
                          .frame(platform::FlexibleFrame{.minHeight = 50});
    // Clipped to a capsule, outlined with a faint grey stroke and shadowed.
    return alertBackground(capsule, backgroundOf(*this))
        .clipShape(platform::Capsule{{}, platform::RoundedCornerStyle::continuous})
        .overlay(platform::Capsule().stroke(Color::gray.opacity(0.2), 1))
        .shadow(Color::black.opacity(0.1), 5, 0, 6)
        .padding(Edges::top);
}

AnyView AlertToast::alert() const {
    std::vector<AnyView> column;
    // Framed kinds, those with a large icon, are held to 175 by 175 points; loading and regular
    // grow with their text.
    bool framed = false;
    switch (type.kind) {
        case Kind::complete:
            column = {platform::Spacer(), AnimatedCheckmark{{}, type.color, 50, {0}}, platform::Spacer()};
            framed = true;
            break;
        case Kind::error:
            column = {platform::Spacer(), AnimatedXmark{{}, type.color, 50, {0}}, platform::Spacer()};
            framed = true;
            break;
        case Kind::systemImage:
            column = {platform::Spacer(), tinted(systemSymbol(type.name, 50), type.color).padding(Edges::bottom),
                      platform::Spacer()};
            framed = true;
            break;
        case Kind::image:
            column = {platform::Spacer(),
                      tinted(platform::Image(type.name).resizable().scaledToFit(), type.color).padding(Edges::bottom),
                      platform::Spacer()};
            framed = true;
            break;
        case Kind::loading:
            // Loading shows the spinner alone, with no spacers around it.
            column = {ActivityIndicator()};
            break;
        case Kind::regular:
            break;
    }
    column.push_back(platform::VStack(HorizontalAlignment::center, type.kind == Kind::regular ? 8 : 2, textLines(*this)));
    AnyView card = platform::VStack(std::move(column)).padding();
    if (framed) card = card.frame(platform::FlexibleFrame{.maxWidth = 175, .maxHeight = 175});
    return alertBackground(card, backgroundOf(*this))
        .clipShape(platform::RoundedRectangle(10, platform::RoundedCornerStyle::continuous));
}

}  // namespace vesk
