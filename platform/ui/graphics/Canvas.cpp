/*
 * Draws into a cairo ARGB32 image surface whose matrix starts at the device scale, so callers draw
 * in points. A stack of per-save-level flags switches drawing off when a transform collapses
 * space; save, restore and layers push and pop it together with cairo's own state. Masks, shadows
 * and blurs first replay their content onto an unbounded recording in device space. They then find
 * its ink and rasterize only the part that can reach the clip. Surfaces can be borrowed from and
 * handed back to a SurfaceReserve, converted images are cached per thread, and a BlurMemo reuses
 * the last blur of identical pixels.
 */
#include "platform/ui/graphics/Canvas.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ui/graphics/detail/Blur.hpp"
#include "platform/ui/graphics/detail/TextLayoutStorage.hpp"

namespace platform {

// The Canvas reaches all of this through impl_; after a move the source canvas has a null impl_
// and owns nothing.
struct Canvas::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0;
    int height = 0;
    double scale = 1;
    // One entry per save level: whether drawing is switched off because a transform collapsed space (a zero
    // scale). cairo would otherwise enter an error state and ignore every later call.
    std::vector<bool> suppressed{false};
    // One entry per open beginLayer; the opacity is applied only when endLayer composites the
    // group.
    std::vector<double> layerOpacities;
    // Weak, so a canvas that outlives its window's reserve just destroys its surface.
    std::weak_ptr<SurfaceReserve> reserve;  // where the surface goes when the canvas goes away

    // Only the innermost level matters; each new level starts with a copy of its parent's flag.
    bool drawingOff() const { return suppressed.back(); }
    cairo_surface_t* record(Canvas& canvas, const Drawing& drawing);
    // Lets go of the surface: back to the reserve it came from, else destroyed.
    void close();
};

namespace {

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Returns false at the first non-finite point and leaves a partly built path behind; callers then
// skip the operation. All three point slots are checked, whatever the verb uses.
bool appendPath(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    for (const auto& e : path.elements()) {
        for (int i = 0; i < 3; ++i)
            if (!finite(e.points[i])) return false;
        switch (e.verb) {
            case Path::Verb::move: cairo_move_to(cr, e.points[0].x, e.points[0].y); break;
            case Path::Verb::line: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
            case Path::Verb::quad: {
                // cairo draws cubics only: raise the quadratic's degree.
                double x0, y0;
                // For example, a quad from (0,0) with control (3,3) to (6,0) becomes a cubic with
                // controls (2,2) and (4,2).
                cairo_get_current_point(cr, &x0, &y0);
                Point q = e.points[0], end = e.points[1];
                cairo_curve_to(cr, x0 + 2.0 / 3 * (q.x - x0), y0 + 2.0 / 3 * (q.y - y0),
                               end.x + 2.0 / 3 * (q.x - end.x), end.y + 2.0 / 3 * (q.y - end.y), end.x, end.y);
                break;
            }
            case Path::Verb::cubic:
                cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                               e.points[2].y);
                break;
            case Path::Verb::close: cairo_close_path(cr); break;
        }
    }
    return true;
}

// Stop locations are clamped to [0, 1]. PAD extends the end colours past the gradient's span
// instead of leaving the area transparent.
void addStops(cairo_pattern_t* pattern, const Gradient& gradient) {
    for (const auto& stop : gradient.stops)
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.location, 0.0, 1.0), stop.color.r, stop.color.g,
                                          stop.color.b, stop.color.a);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
}

// A Color becomes a solid source; a gradient becomes a pattern. Negative radial radii are raised
// to 0. The pattern is released right after cairo_set_source, which keeps its own reference.
void setSource(cairo_t* cr, const Paint& paint) {
    if (const auto* color = std::get_if<Color>(&paint)) {
        cairo_set_source_rgba(cr, color->r, color->g, color->b, color->a);
        return;
    }
    cairo_pattern_t* pattern = nullptr;
    if (const auto* linear = std::get_if<LinearGradient>(&paint)) {
        pattern = cairo_pattern_create_linear(linear->start.x, linear->start.y, linear->end.x, linear->end.y);
        addStops(pattern, linear->gradient);
    } else {
        const auto& radial = std::get<RadialGradient>(paint);
        pattern = cairo_pattern_create_radial(radial.center.x, radial.center.y, std::max(radial.startRadius, 0.0),
                                              radial.center.x, radial.center.y, std::max(radial.endRadius, 0.0));
        addStops(pattern, radial.gradient);
    }
    int count = 0;
    cairo_pattern_get_color_stop_count(pattern, &count);
    if (count == 0) cairo_pattern_add_color_stop_rgba(pattern, 0, 0, 0, 0, 0);  // no stops: nothing shows
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

// butt, and any value not listed, both fall through to CAIRO_LINE_CAP_BUTT.
cairo_line_cap_t cairoCap(LineCap cap) {
    switch (cap) {
        case LineCap::round: return CAIRO_LINE_CAP_ROUND;
        case LineCap::square: return CAIRO_LINE_CAP_SQUARE;
        case LineCap::butt: break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t cairoJoin(LineJoin join) {
    switch (join) {
        case LineJoin::round: return CAIRO_LINE_JOIN_ROUND;
        case LineJoin::bevel: return CAIRO_LINE_JOIN_BEVEL;
        case LineJoin::miter: break;
    }
    return CAIRO_LINE_JOIN_MITER;
}

// A dash pattern cairo accepts: no negative lengths and not all zero (either puts the context in an error
// state); anything else draws solid.
bool validDash(const std::vector<double>& dash) {
    // For example, {4, 0} is accepted, while {0, 0}, {} and {4, -1} all fall back to a solid line.
    double sum = 0;
    for (double d : dash) {
        if (d < 0 || !std::isfinite(d)) return false;
        sum += d;
    }
    return sum > 0;
}

// Integer device-pixel box of a rectangle.
struct PixelBox {
    // Whole device pixels; a box with no width or no height counts as empty.
    int x = 0, y = 0, width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Disjoint boxes give a zero width or height, not a negative one: {0,0,10,10} ∩ {20,0,5,5} gives
// x0 = 20, x1 = 10, so the width is 0.
PixelBox intersect(PixelBox a, PixelBox b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Adds the margin on every side, so the width and height each grow by twice the margin.
PixelBox grow(PixelBox b, int margin) { return {b.x - margin, b.y - margin, b.width + 2 * margin, b.height + 2 * margin}; }

// Ink of a recording in device pixels, whole pixels around it.
PixelBox inkBox(cairo_surface_t* recording) {
    // Rounds outward: x = 1.5, w = 2 gives x0 = 1 and ceil(3.5) = 4, so the width is 3.
    double x, y, w, h;
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    if (!(w > 0) || !(h > 0)) return {};
    // Unbounded content reports enormous extents; keep the box within what an int can hold.
    constexpr double kLimit = 1 << 24;
    x = std::clamp(x, -kLimit, kLimit);
    y = std::clamp(y, -kLimit, kLimit);
    w = std::min(w, kLimit);
    h = std::min(h, kLimit);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    return {x0, y0, static_cast<int>(std::ceil(x + w)) - x0, static_cast<int>(std::ceil(y + h)) - y0};
}

// The device pixels the current clip lets through, within the surface; a recording (inside another effect) is
// bounded by the surface too, since that is where it ends up.
PixelBox clipBox(cairo_t* cr, int width, int height) {
    // Reads the extents under the identity matrix, so they come back in device pixels. Clamping to
    // one pixel past each edge keeps an unbounded clip from overflowing the int conversion before
    // the result is cut to the surface.
    double x0, y0, x1, y1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    PixelBox surface{0, 0, width, height};
    if (!(x1 > x0) || !(y1 > y0)) return {};
    x0 = std::clamp(x0, -1.0, width + 1.0);
    y0 = std::clamp(y0, -1.0, height + 1.0);
    x1 = std::clamp(x1, -1.0, width + 1.0);
    y1 = std::clamp(y1, -1.0, height + 1.0);
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    return intersect({left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top},
                     surface);
}

// Rasterizes part of a recording made in device space into a new surface covering `box` (A8 keeps only the
// coverage).
cairo_surface_t* rasterize(cairo_surface_t* recording, PixelBox box, cairo_format_t format) {
    // The source is shifted by −box.x, −box.y so that device pixel (box.x, box.y) lands at (0, 0).
    // The caller must destroy the returned surface.
    cairo_surface_t* image = cairo_image_surface_create(format, box.width, box.height);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, recording, -box.x, -box.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    return image;
}

}  // namespace

// ---------------------------------------------------------------------------------------------- blur memo

struct BlurMemo::Kept {
    // Holds only the last input and output. Starting sigma at −1 keeps the first call from
    // matching, because callers pass max(radius, 0) / 2.
    int width = 0, height = 0, stride = 0;
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    double sigma = -1;
    std::vector<unsigned char> source;
    std::vector<unsigned char> blurred;

    // Blurs `image` in place, or puts back the blur of the same pixels kept from before.
    void blur(cairo_surface_t* image, double sigma) {
        cairo_surface_flush(image);
        unsigned char* data = cairo_image_surface_get_data(image);
        const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        const int s = cairo_image_surface_get_stride(image);
        const cairo_format_t f = cairo_image_surface_get_format(image);
        const std::size_t bytes = static_cast<std::size_t>(s) * static_cast<std::size_t>(h);
        // A hit needs the same size, stride, format and sigma, and byte-identical source pixels;
        // the kept result is then copied over the image.
        if (w == width && h == height && s == stride && f == format && sigma == this->sigma &&
            source.size() == bytes && std::memcmp(source.data(), data, bytes) == 0) {
            std::memcpy(data, blurred.data(), bytes);
            // Pixels were written directly, so cairo must be told to drop anything cached for the
            // surface.
            cairo_surface_mark_dirty(image);
            return;
        }
        width = w;
        height = h;
        stride = s;
        format = f;
        this->sigma = sigma;
        // The source is copied before blurring, because the blur overwrites the image in place.
        source.assign(data, data + bytes);
        blur::gaussian(image, sigma);
        cairo_surface_flush(image);
        blurred.assign(data, data + bytes);
    }
};

BlurMemo::BlurMemo() : kept_(std::make_unique<Kept>()) {}
BlurMemo::~BlurMemo() = default;

// ---------------------------------------------------------------------------------------------- surface

struct SurfaceReserve::Kept {
    std::mutex mutex;  // a canvas may be let go of on another thread than the one drawing the next
    cairo_surface_t* surface = nullptr;

    // The kept surface when it has this size (the reserve is left empty), else null.
    cairo_surface_t* take(int width, int height) {
        std::lock_guard lock(mutex);
        if (!surface) return nullptr;
        // The reserve is emptied whether or not the size matches, so it never hands out the same
        // surface twice.
        cairo_surface_t* found = std::exchange(surface, nullptr);
        if (cairo_image_surface_get_width(found) == width && cairo_image_surface_get_height(found) == height)
            return found;
        cairo_surface_destroy(found);  // a resized window will not ask for the old size again soon
        return nullptr;
    }
    // The reserve holds at most one surface; a newer one replaces the older, which is destroyed.
    void give(cairo_surface_t* returned) {
        std::lock_guard lock(mutex);
        if (surface) cairo_surface_destroy(surface);
        surface = returned;
    }
};

void Canvas::Impl::close() {
    // Destroying the context drops only its own reference; the reference the Impl holds is the one
    // handed to the reserve.
    cairo_destroy(cr);
    if (auto kept = reserve.lock()) kept->kept_->give(surface);
    else cairo_surface_destroy(surface);
}

SurfaceReserve::SurfaceReserve() : kept_(std::make_unique<Kept>()) {}

SurfaceReserve::~SurfaceReserve() {
    if (kept_->surface) cairo_surface_destroy(kept_->surface);
}

// Negative sizes become 0, and a non-positive or non-finite scale becomes 1. Scaling the context
// means a 1170 × 2532 canvas at scale 3 takes drawing in a 390 × 844 point space.
Canvas::Canvas(int pixelWidth, int pixelHeight, double scale) : impl_(std::make_unique<Impl>()) {
    impl_->width = std::max(pixelWidth, 0);
    impl_->height = std::max(pixelHeight, 0);
    impl_->scale = scale > 0 && std::isfinite(scale) ? scale : 1;
    impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, impl_->width, impl_->height);
    impl_->cr = cairo_create(impl_->surface);
    cairo_scale(impl_->cr, impl_->scale, impl_->scale);
}

Canvas::Canvas(int pixelWidth, int pixelHeight, double scale, const std::shared_ptr<SurfaceReserve>& reserve)
    : impl_(std::make_unique<Impl>()) {
    impl_->width = std::max(pixelWidth, 0);
    impl_->height = std::max(pixelHeight, 0);
    impl_->scale = scale > 0 && std::isfinite(scale) ? scale : 1;
    impl_->reserve = reserve;
    // A surface taken from the reserve still holds the previous frame's pixels; nothing here
    // clears them.
    if (reserve) impl_->surface = reserve->kept_->take(impl_->width, impl_->height);
    if (!impl_->surface) impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, impl_->width, impl_->height);
    impl_->cr = cairo_create(impl_->surface);
    cairo_scale(impl_->cr, impl_->scale, impl_->scale);
}

Canvas::~Canvas() {
    // impl_ is null after a move, and then there is nothing to close.
    if (impl_) impl_->close();
}

Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        // The target's own surface is let go of before it takes over the other canvas's.
        if (impl_) impl_->close();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

int Canvas::pixelWidth() const { return impl_->width; }
int Canvas::pixelHeight() const { return impl_->height; }
double Canvas::scale() const { return impl_->scale; }
// For example, 1170 pixels at scale 3 give 390 points.
Size Canvas::size() const { return {impl_->width / impl_->scale, impl_->height / impl_->scale}; }

// SOURCE replaces pixels, alpha included, instead of blending over them; the current clip still
// limits the paint. Save and restore put the operator back.
void Canvas::clear(const Color& color) {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------- state

void Canvas::save() {
    // A collapse recorded inside this level is dropped again at the matching restore.
    cairo_save(impl_->cr);
    impl_->suppressed.push_back(impl_->suppressed.back());
}

void Canvas::restore() {
    if (impl_->suppressed.size() <= 1) return;  // unbalanced: cairo would enter an error state
    cairo_restore(impl_->cr);
    impl_->suppressed.pop_back();
}

void Canvas::concat(const AffineTransform& t) {
    // Inverting a copy checks whether the matrix is usable without touching the context. A
    // singular matrix such as scale(0, 1) is never applied; it only switches drawing off for the
    // current level.
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_matrix_t check = m;
    bool usable = std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
                  std::isfinite(t.tx) && std::isfinite(t.ty) && cairo_matrix_invert(&check) == CAIRO_STATUS_SUCCESS;
    if (!usable) {
        impl_->suppressed.back() = true;
        return;
    }
    cairo_transform(impl_->cr, &m);
}

void Canvas::translate(double dx, double dy) { concat(AffineTransform::translation(dx, dy)); }
void Canvas::scaleBy(double sx, double sy) { concat(AffineTransform::scale(sx, sy)); }
void Canvas::rotate(Angle angle) { concat(AffineTransform::rotation(angle)); }

// cairo's matrix includes the canvas scale, and removing it gives a map to points. At scale 3
// after translate(10, 0), cairo holds x0 = 30 and the result has tx = 10.
AffineTransform Canvas::transform() const {
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    AffineTransform device{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    return device.concatenating(AffineTransform::scale(1 / impl_->scale, 1 / impl_->scale));
}

// ---------------------------------------------------------------------------------------------- clipping

void Canvas::clip(const Rect& rect) {
    Path p;
    p.addRect(rect);
    clip(p);
}

// Unlike the drawing calls, clipping is applied even while drawing is switched off.
void Canvas::clip(const Path& path, FillRule rule) {
    cairo_t* cr = impl_->cr;
    if (!appendPath(cr, path)) {
        // An outline that cannot be drawn clips everything away.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, 0, 0);
    }
    cairo_set_fill_rule(cr, rule == FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

// ---------------------------------------------------------------------------------------------- fill, stroke

void Canvas::fill(const Path& path, const Paint& paint, FillRule rule) {
    cairo_t* cr = impl_->cr;
    // cairo_fill consumes the path, so the next path starts empty.
    if (impl_->drawingOff() || !appendPath(cr, path)) return;
    setSource(cr, paint);
    cairo_set_fill_rule(cr, rule == FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

void Canvas::fill(const Rect& rect, const Paint& paint) {
    Path p;
    p.addRect(rect);
    fill(p, paint);
}

// The corner radius is at most 4 and at most half the short side: a 20 × 6 rectangle gets a radius
// of 3.
void Canvas::fillRedaction(const Rect& rect) {
    if (rect.isEmpty()) return;
    Path p;
    p.addRoundedRect(rect, CornerRadii::all(std::min(4.0, std::min(rect.width(), rect.height()) / 2)),
                     RoundedCornerStyle::continuous);
    fill(p, Paint(Color::systemGray));
}

void Canvas::fillRedaction(const TextLayout& layout, Point origin) {
    for (const auto& line : layout.lines()) {
        const Rect r = line.frame;
        // Each bar is inset 15% from the top and bottom of its line: a 20-point line gives a
        // 14-point bar starting 3 points down.
        const double inset = r.height() * 0.15;
        fillRedaction({origin.x + r.minX(), origin.y + r.minY() + inset, r.width(), r.height() - 2 * inset});
    }
}

void Canvas::stroke(const Path& path, const Paint& paint, const StrokeStyle& style) {
    cairo_t* cr = impl_->cr;
    // !(lineWidth > 0) also rejects NaN widths.
    if (impl_->drawingOff() || !(style.lineWidth > 0) || !appendPath(cr, path)) return;
    setSource(cr, paint);
    cairo_set_line_width(cr, style.lineWidth);
    cairo_set_line_cap(cr, cairoCap(style.lineCap));
    cairo_set_line_join(cr, cairoJoin(style.lineJoin));
    cairo_set_miter_limit(cr, std::max(style.miterLimit, 1.0));
    // An invalid dash resets the context to solid, so a dash from an earlier stroke does not carry
    // over.
    if (validDash(style.dash))
        cairo_set_dash(cr, style.dash.data(), static_cast<int>(style.dash.size()), style.dashPhase);
    else
        cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------------------------------------- layers

void Canvas::beginLayer(double opacity) {
    // cairo_push_group saves cairo's state and redirects drawing to an intermediate surface. The
    // suppression stack gets a matching level, so restore and endLayer keep both stacks in step.
    cairo_push_group(impl_->cr);
    impl_->layerOpacities.push_back(std::clamp(opacity, 0.0, 1.0));
    impl_->suppressed.push_back(impl_->suppressed.back());
}

void Canvas::endLayer() {
    // An endLayer without a matching beginLayer is ignored.
    if (impl_->layerOpacities.empty() || impl_->suppressed.size() <= 1) return;
    double opacity = impl_->layerOpacities.back();
    impl_->layerOpacities.pop_back();
    impl_->suppressed.pop_back();
    // The whole group is composited once at the layer's opacity, so overlapping children inside it
    // do not show through each other.
    cairo_pop_group_to_source(impl_->cr);
    cairo_paint_with_alpha(impl_->cr, opacity);
}

// ---------------------------------------------------------------------------------------------- effects

// Runs a drawing onto an unbounded recording in device space (same transform as now, no clip), so effects
// can find its ink and rasterize only that.
cairo_surface_t* Canvas::Impl::record(Canvas& canvas, const Drawing& drawing) {
    // The context is swapped in place, so every Canvas call made by the drawing lands on the
    // recording. The suppression and layer stacks are reset for the drawing and restored
    // afterwards. The caller destroys the returned recording.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(recording);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(rc, &m);
    std::swap(cr, rc);
    auto outerSuppressed = std::exchange(suppressed, {false});
    auto outerLayers = std::exchange(layerOpacities, {});
    if (drawing) drawing(canvas);
    std::swap(cr, rc);
    suppressed = std::move(outerSuppressed);
    layerOpacities = std::move(outerLayers);
    cairo_destroy(rc);
    return recording;
}

// Paints a surface whose pixel (0, 0) lies at device pixel (x, y), with the current clip.
static void paintInDeviceSpace(cairo_t* cr, cairo_surface_t* surface, double x, double y,
                               const Color* tint = nullptr) {
    // With a tint, the surface acts only as a mask: its alpha decides where the solid colour
    // shows.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (tint) {
        cairo_set_source_rgba(cr, tint->r, tint->g, tint->b, tint->a);
        cairo_mask_surface(cr, surface, x, y);
    } else {
        cairo_set_source_surface(cr, surface, x, y);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// Blur radius in device pixels for a radius in user space.
static double deviceLength(cairo_t* cr, double length) {
    // Measuring along x and taking the hypotenuse gives the length even under rotation; at scale 3
    // a radius of 4 becomes 12 device pixels.
    double dx = length, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// Both recordings use the same device matrix, so painting them at (0, 0) under the identity lines
// them up. The mask's alpha multiplies the content, and the current clip still applies.
void Canvas::drawMasked(const Drawing& mask, const Drawing& content) {
    if (impl_->drawingOff()) return;
    cairo_surface_t* contentRecording = impl_->record(*this, content);
    cairo_surface_t* maskRecording = impl_->record(*this, mask);
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, contentRecording, 0, 0);
    cairo_mask_surface(cr, maskRecording, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(maskRecording);
    cairo_surface_destroy(contentRecording);
}

// The shadow is the content's coverage, rasterized as A8, blurred with sigma set to half the
// device radius, tinted with the shadow colour and painted at the offset. The content itself is
// painted on top.
void Canvas::drawWithShadow(const Shadow& shadow, const Drawing& content, BlurMemo* memo) {
    if (impl_->drawingOff()) return;
    cairo_t* cr = impl_->cr;
    const PixelBox clip = clipBox(cr, impl_->width, impl_->height);
    if (clip.isEmpty()) return;
    cairo_surface_t* recording = impl_->record(*this, content);
    PixelBox ink = inkBox(recording);
    // There is no shadow when the content has no ink or the shadow colour is clear.
    if (!ink.isEmpty() && !shadow.color.isClear()) {
        double sigma = deviceLength(cr, std::max(shadow.radius, 0.0)) / 2;
        int margin = blur::reach(sigma);
        double ox = shadow.offset.x, oy = shadow.offset.y;
        cairo_user_to_device_distance(cr, &ox, &oy);
        // Only the part that can land inside the clip after the offset is worth blurring.
        PixelBox visible = grow({clip.x + static_cast<int>(std::floor(-ox)), clip.y + static_cast<int>(std::floor(-oy)),
                                 clip.width + 1, clip.height + 1},
                                margin);
        PixelBox box = intersect(grow(ink, margin), visible);
        if (!box.isEmpty()) {
            cairo_surface_t* image = rasterize(recording, box, CAIRO_FORMAT_A8);
            if (memo) memo->kept_->blur(image, sigma);
            else blur::gaussian(image, sigma);
            // The blurred box is painted at its device position plus the offset.
            paintInDeviceSpace(cr, image, box.x + ox, box.y + oy, &shadow.color);
            cairo_surface_destroy(image);
        }
    }
    // Painting only over the ink keeps this drawing bounded when an outer effect records it in turn.
    if (!intersect(ink, clip).isEmpty()) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, ink.x, ink.y, ink.width, ink.height);
        cairo_clip(cr);
        cairo_set_source_surface(cr, recording, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(recording);
}

// ARGB32 keeps colour as well as coverage. The clip is grown by the blur reach so that ink just
// outside it still bleeds in.
void Canvas::drawBlurred(double radius, const Drawing& content, BlurMemo* memo) {
    if (impl_->drawingOff()) return;
    cairo_t* cr = impl_->cr;
    const PixelBox clip = clipBox(cr, impl_->width, impl_->height);
    if (clip.isEmpty()) return;
    cairo_surface_t* recording = impl_->record(*this, content);
    double sigma = deviceLength(cr, std::max(radius, 0.0)) / 2;
    int margin = blur::reach(sigma);
    PixelBox box = intersect(grow(inkBox(recording), margin), grow(clip, margin));
    if (!box.isEmpty()) {
        cairo_surface_t* image = rasterize(recording, box, CAIRO_FORMAT_ARGB32);
        if (memo) memo->kept_->blur(image, sigma);
        else blur::gaussian(image, sigma);
        paintInDeviceSpace(cr, image, box.x, box.y);
        cairo_surface_destroy(image);
    }
    cairo_surface_destroy(recording);
}

// Blurs pixels already drawn on the current target, whether the main surface or a layer's group,
// and writes them back inside the shape. Non-image targets, switched-off drawing, unusable paths
// and a zero blur reach leave the canvas unchanged.
void Canvas::blurBackdrop(const Path& shape, double radius) {
    cairo_t* cr = impl_->cr;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (impl_->drawingOff() || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || !appendPath(cr, shape))
        return;
    double sigma = deviceLength(cr, std::max(radius, 0.0)) / 2;
    int margin = blur::reach(sigma);
    // The shape's device box, within the target (a layer's target starts at its device offset).
    double x0, y0, x1, y1;
    // These extents are in user space; the path is then cleared and appended again later for the
    // clip.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    AffineTransform toDevice = transform().concatenating(AffineTransform::scale(impl_->scale, impl_->scale));
    Rect device = toDevice.apply(Rect{x0, y0, x1 - x0, y1 - y0});
    double offsetX, offsetY;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    // A group's device offset is the negation of where its pixels start in device space.
    PixelBox targetBox{static_cast<int>(-offsetX), static_cast<int>(-offsetY), cairo_image_surface_get_width(target),
                       cairo_image_surface_get_height(target)};
    // The extra pixel covers the fraction that floor on the origin can leave uncovered at the far
    // edge.
    PixelBox shapeBox{static_cast<int>(std::floor(device.minX())), static_cast<int>(std::floor(device.minY())),
                      static_cast<int>(std::ceil(device.width())) + 1, static_cast<int>(std::ceil(device.height())) + 1};
    PixelBox box = grow(intersect(shapeBox, targetBox), margin);
    if (box.isEmpty() || margin == 0) return;

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height);
    cairo_t* ic = cairo_create(image);
    cairo_set_source_surface(ic, target, -box.x, -box.y);
    // Beyond the target's edges the backdrop continues with its edge pixels instead of fading out.
    cairo_pattern_set_extend(cairo_get_source(ic), CAIRO_EXTEND_PAD);
    cairo_paint(ic);
    cairo_destroy(ic);
    blur::gaussian(image, sigma);

    cairo_save(cr);
    appendPath(cr, shape);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    // SOURCE replaces the pixels under the shape with the blurred ones instead of blending them
    // over the unblurred backdrop.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, box.x, box.y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

// ---------------------------------------------------------------------------------------------- images, text

// cairo wants premultiplied native-endian ARGB words.
static cairo_surface_t* surfaceFor(const ImagePixels& image) {
    // Premultiplies with rounding, so 255 at alpha 128 gives (32640 + 127) / 255 = 128. Writing
    // whole 32-bit words puts the channels in the byte order cairo expects on any endianness.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    auto* out = cairo_image_surface_get_data(surface);
    int outStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* src = image.rgba + static_cast<std::size_t>(y) * image.stride();
        auto* dst = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * outStride);
        for (int x = 0; x < image.width; ++x, src += 4) {
            std::uint32_t a = src[3];
            auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            dst[x] = (a << 24) | (pm(src[0]) << 16) | (pm(src[1]) << 8) | pm(src[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

namespace {

// The images a screen draws (logos, icons, avatars) are the same pixels frame after frame, and converting them
// cost more than drawing them: the converted surfaces of recent images are kept per thread, each with a copy of
// the pixels it was made from, so a buffer that now holds other pixels is converted again.
class ConvertedImages {
public:
    ~ConvertedImages() {
        for (auto& kept : kept_) cairo_surface_destroy(kept.surface);
    }

    // A new reference to the converted surface of `image`.
    cairo_surface_t* surfaceOf(const ImagePixels& image) {
        // rowBytes excludes any stride padding. An image over 8 MiB is converted on every call and
        // never kept.
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
        const std::size_t bytes = rowBytes * static_cast<std::size_t>(image.height);
        if (bytes > maxImageBytes) return surfaceFor(image);
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            Kept& kept = kept_[i];
            // Only an entry from the same buffer with the same size is compared.
            if (kept.source != image.rgba || kept.width != image.width || kept.height != image.height) continue;
            // The buffer now holds other pixels: the stale entry is dropped and a fresh conversion
            // follows.
            if (!samePixels(kept, image, rowBytes)) {
                forget(i);
                break;
            }
            // The hit moves to the front, and eviction takes entries from the back.
            std::rotate(kept_.begin(), kept_.begin() + long(i), kept_.begin() + long(i) + 1);
            return cairo_surface_reference(kept_.front().surface);
        }
        Kept fresh{image.rgba, image.width, image.height, {}, surfaceFor(image)};
        fresh.pixels.resize(bytes);
        for (int y = 0; y < image.height; ++y)
            std::memcpy(fresh.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                        image.rgba + static_cast<std::size_t>(y) * image.stride(), rowBytes);
        keptBytes_ += bytes;
        kept_.insert(kept_.begin(), std::move(fresh));
        while (kept_.size() > maxImages || keptBytes_ > maxKeptBytes) forget(kept_.size() - 1);
        // The extra reference belongs to the caller, which must destroy it.
        return cairo_surface_reference(kept_.front().surface);
    }

private:
    static constexpr std::size_t maxImages = 64;
    // Larger pictures are converted on every draw rather than pushing everything else out.
    static constexpr std::size_t maxImageBytes = std::size_t(8) << 20;
    static constexpr std::size_t maxKeptBytes = std::size_t(24) << 20;

    struct Kept {
        const std::uint8_t* source;  // where the pixels were: only the same buffer is compared
        int width;
        int height;
        std::vector<std::uint8_t> pixels;  // rows without padding
        cairo_surface_t* surface;
    };

    static bool samePixels(const Kept& kept, const ImagePixels& image, std::size_t rowBytes) {
        // Unpadded rows allow a single comparison over the whole buffer.
        if (image.stride() == rowBytes) return std::memcmp(kept.pixels.data(), image.rgba, kept.pixels.size()) == 0;
        for (int y = 0; y < image.height; ++y)
            if (std::memcmp(kept.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                            image.rgba + static_cast<std::size_t>(y) * image.stride(), rowBytes) != 0)
                return false;
        return true;
    }

    void forget(std::size_t index) {
        keptBytes_ -= kept_[index].pixels.size();
        cairo_surface_destroy(kept_[index].surface);
        kept_.erase(kept_.begin() + long(index));
    }

    std::vector<Kept> kept_;
    std::size_t keptBytes_ = 0;
};

}  // namespace

void Canvas::copyPicture(const Canvas& picture, Point origin) {
    if (impl_->drawingOff()) return;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    // Scaling by 1 / picture.scale maps the picture's pixels back to points at the origin.
    cairo_translate(cr, origin.x, origin.y);
    cairo_scale(cr, 1 / picture.scale(), 1 / picture.scale());
    cairo_rectangle(cr, 0, 0, picture.pixelWidth(), picture.pixelHeight());
    // The source surface is flushed so that pending drawing on it is read.
    cairo_surface_flush(picture.impl_->surface);
    cairo_set_source_surface(cr, picture.impl_->surface, 0, 0);
    // SOURCE copies the picture's pixels, transparency included, over the rectangle instead of
    // blending.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Canvas::drawImage(const ImagePixels& image, const Rect& rect, ContentMode mode, std::optional<Color> tint) {
    if (impl_->drawingOff() || image.isEmpty() || rect.isEmpty()) return;
    double iw = image.width, ih = image.height;
    Rect dest = rect;
    if (mode != ContentMode::stretch) {
        // fit takes the smaller ratio and the other non-stretch modes the larger. For a 200 × 100
        // image in a 100 × 100 rect, fit gives k = 0.5, a 100 × 50 box at y = 25. The larger ratio
        // gives k = 1, a 200 × 100 box at x = −50, cropped by the clip.
        double k = mode == ContentMode::fit ? std::min(rect.width() / iw, rect.height() / ih)
                                            : std::max(rect.width() / iw, rect.height() / ih);
        dest = {rect.midX() - iw * k / 2, rect.midY() - ih * k / 2, iw * k, ih * k};
    }
    // Per thread, so the cache needs no lock, and each thread converts its own copies.
    thread_local ConvertedImages converted;
    cairo_surface_t* surface = converted.surfaceOf(image);
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    // Clips to the overlap of the rect and the scaled image, so a filled image never spills out of
    // its rect.
    cairo_rectangle(cr, std::max(rect.minX(), dest.minX()), std::max(rect.minY(), dest.minY()),
                    std::min(rect.maxX(), dest.maxX()) - std::max(rect.minX(), dest.minX()),
                    std::min(rect.maxY(), dest.maxY()) - std::max(rect.minY(), dest.minY()));
    cairo_clip(cr);
    cairo_translate(cr, dest.minX(), dest.minY());
    cairo_scale(cr, dest.width() / iw, dest.height() / ih);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // Padding keeps the edges opaque when the image is scaled; the clip stops it spreading.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    if (tint) {
        cairo_set_source_rgba(cr, tint->r, tint->g, tint->b, tint->a);
        // A tint paints the solid colour through the image's alpha, ignoring its colours.
        cairo_mask(cr, pattern);
    } else {
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

void Canvas::drawText(const TextLayout& layout, Point origin) {
    // A layout without storage draws nothing; otherwise its lines are drawn relative to origin.
    if (impl_->drawingOff() || !layout.storage()) return;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_translate(cr, origin.x, origin.y);
    layout.storage()->draw(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------- output

Pixel Canvas::pixelAt(int x, int y) const {
    // Out-of-range coordinates give a default Pixel. Channels are un-premultiplied with rounding:
    // red 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 gives zero colour.
    if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return {};
    cairo_surface_flush(impl_->surface);
    const auto* data = cairo_image_surface_get_data(impl_->surface);
    int stride = cairo_image_surface_get_stride(impl_->surface);
    std::uint32_t v = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
    std::uint32_t a = v >> 24;
    auto straight = [a](std::uint32_t c) { return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
    return {straight((v >> 16) & 0xff), straight((v >> 8) & 0xff), straight(v & 0xff), static_cast<std::uint8_t>(a)};
}

const std::uint8_t* Canvas::pixelRows() const {
    // Flushing makes pending cairo drawing visible. The rows hold premultiplied native-endian ARGB
    // words, bytesPerRow apart.
    cairo_surface_flush(impl_->surface);
    return cairo_image_surface_get_data(impl_->surface);
}

int Canvas::bytesPerRow() const { return cairo_image_surface_get_stride(impl_->surface); }

bool Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(impl_->surface);
    // Returns false whenever cairo reports any failure writing the file.
    return cairo_surface_write_to_png(impl_->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform
