#pragma once
// Internal to platform/ui/graphics: Gaussian blur approximated by three box blurs.

#include <cairo.h>

namespace platform::blur {

// How far (in pixels) the blur of standard deviation `sigma` spreads a pixel.
int reach(double sigma);

// Blurs an image surface in place: an A8 surface (coverage, for shadows) or the premultiplied channels of an
// ARGB32 one.
void gaussian(cairo_surface_t* image, double sigma);

}  // namespace platform::blur
