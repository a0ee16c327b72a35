#pragma once
// Internal to platform/ui/graphics: Gaussian blur approximated by three box blurs.

#include <cairo.h>

namespace platform::blur {

// How far (in pixels) the blur of standard deviation `sigma` spreads a pixel.
int reach(double sigma);

// Blurs an ARGB32 image surface in place. With `alphaOnly` only coverage matters (shadows, masks) and every
// channel is left equal to the blurred alpha.
void gaussian(cairo_surface_t* image, double sigma, bool alphaOnly);

}  // namespace platform::blur
