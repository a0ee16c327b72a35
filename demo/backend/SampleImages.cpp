/*
 * Builds the badge pictures as SVG text and tells which content type an uploaded picture has.
 * badgeImage pastes the escaped colours and glyph into a fixed 96 × 96 template and picks a font
 * size from the glyph's length. pictureContentType gives a type only for sniffed PNG or JPEG.
 */
#include "demo/backend/SampleImages.hpp"

#include "platform/foundation/Image.hpp"

namespace demo::backend {

namespace {

// Replaces &, <, > and " with entities, so a value stays inside the double-quoted attribute or
// text element it is pasted into.
std::string escapeXml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

MediaFile badgeImage(std::string_view background, std::string_view foreground, std::string_view glyph) {
  // The size counts bytes: one byte (or none) gives 52, two give 40, three or more give 30, so a
  // single multibyte character counts as several.
  const int fontSize = glyph.size() <= 1 ? 52 : glyph.size() == 2 ? 40 : 30;
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">"
      "<rect x=\"0\" y=\"0\" width=\"96\" height=\"96\" rx=\"22\" ry=\"22\" fill=\"" +
      escapeXml(background) +
      "\"/>"
      "<text x=\"48\" y=\"50\" text-anchor=\"middle\" dominant-baseline=\"central\" "
      "font-family=\"DejaVu Sans, sans-serif\" font-weight=\"bold\" font-size=\"" +
      std::to_string(fontSize) + "\" fill=\"" + escapeXml(foreground) + "\">" + escapeXml(glyph) + "</text></svg>";
  return MediaFile{"image/svg+xml", std::move(svg)};
}

std::string pictureContentType(std::string_view bytes) {
  switch (platform::sniffImageFormat(bytes)) {
    case platform::ImageFormat::png: return "image/png";
    case platform::ImageFormat::jpeg: return "image/jpeg";
    case platform::ImageFormat::svg:  // an uploaded SVG could carry script; photos come as PNG or JPEG
    case platform::ImageFormat::unknown: break;
  }
  return "";
}

}  // namespace demo::backend
