#pragma once
// Image assets as views show them. Each asset file's picture is made once, on the worker pool, never while a view is
// built or drawn: its size is read from its document or header at once, so the view lays out as it will stay, and its
// pixels come on a later turn of the main queue (PictureOnItsWay); views asking for it meanwhile share the one picture
// on its way. An SVG is rendered at `svgScale` pixels a point of its own size and kept as a vector picture, which
// renders the larger sizes it is drawn at on the worker pool too.
//
// What the kept pictures hold is counted: rasters, documents and the sizes drawn from them (counted again as a size
// is kept or dropped). Past the budget the least recently asked for leave; one a view still shows is taken back as it
// is, unrendered, when asked for again.
#include <cstddef>
#include <optional>

#include "platform/foundation/Bundle.hpp"
#include "platform/ui/Image.hpp"

namespace platform {

// Nothing when the asset gives no picture (bytes of no PNG or SVG, a document without a size of its own).
std::optional<Image> assetImage(const ImageAsset& asset, double svgScale);

// The kit's own pictures at three pixels a point take under 3 MB: the budget leaves room for a few sizes drawn larger.
inline constexpr std::size_t assetPicturesBudget = 8 * 1024 * 1024;
// What the kept asset pictures hold now. Main thread.
std::size_t assetPictureBytes();
// Lets every kept asset picture go (a test): pictures are made again when next asked for. Main thread.
void forgetAssetPictures();
// Forgets the pictures on their way: a test harness that empties the main queue between cases drops their arrival
// with it, and a picture whose arrival never comes would be shared, never drawn, with every later view asking for it.
// They are made again when next asked for. Main thread.
void forgetAssetPicturesOnTheirWay();

}  // namespace platform
