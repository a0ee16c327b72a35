#pragma once
// A decoded image, given directly, still on its way (PictureOnItsWay) or named (the window's image resolver finds named
// assets). It shows at its own size in points unless made resizable; a template image uses only its shape, filled with the foreground colour.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ScaledImage.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/graphics/Canvas.hpp"  // ContentMode

namespace platform {

class Image : public View<Image> {
public:
    enum class RenderingMode { original, template_ };

    explicit Image(std::string name) : name_(std::move(name)) {}
    explicit Image(std::shared_ptr<const RasterImage> raster, double scale = 1)
        : bitmap_(ScaledImage{std::move(raster), scale}) {}
    explicit Image(ScaledImage image) : bitmap_(std::move(image)) {}
    // A picture still being made: shown at its size, drawn once it came.
    explicit Image(std::shared_ptr<const PictureOnItsWay> coming) : coming_(std::move(coming)) {}

    Image resizable() const;
    Image renderingMode(RenderingMode mode) const;
    // Keeps the aspect ratio of a resizable image: `fit` shows all of it inside what is offered, `fill` covers
    // what is offered (clip it to crop).
    Image aspectRatio(ContentMode mode) const;
    Image scaledToFit() const { return aspectRatio(ContentMode::fit); }
    Image scaledToFill() const { return aspectRatio(ContentMode::fill); }

    const std::string& name() const { return name_; }
    ElementPtr element() const;

private:
    std::string name_;
    std::optional<ScaledImage> bitmap_;
    std::shared_ptr<const PictureOnItsWay> coming_;
    bool resizable_ = false;
    RenderingMode rendering_ = RenderingMode::original;
    ContentMode contentMode_ = ContentMode::stretch;
};

}  // namespace platform
