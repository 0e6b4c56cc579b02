#include "engine/svg_art.h"

#include "engine/file_bytes.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ke {

namespace {

// Tap zones are invisible in the picture but solid in the hit mask. These user-origin
// rules need !important to beat the file's own attributes and styles.
constexpr char kPictureCss[] = ".hitzone { display: none !important; }";
constexpr char kHitMaskCss[] =
    ".hitzone { display: inline !important; visibility: visible !important; }"
    ".hitzone, .hitzone * { opacity: 1 !important; fill: #000 !important;"
    " fill-opacity: 1 !important; stroke: none !important; }";

// Alpha from which a pixel catches the pointer.
constexpr std::uint8_t kHitAlpha = 32;
// Larger rasters mean a runaway scale, not art.
constexpr double kMaxRasterSide = 16384;
// Stage size, used only when a file has no viewBox.
constexpr double kStageWidth = 1280, kStageHeight = 720;

struct GErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

struct HandleFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleFree>;

std::string frameId(int frame) { return "#f" + std::to_string(frame); }

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

HandlePtr parseWithCss(const std::string& svg, const std::string& css, const std::string& name, std::string* error) {
    GError* raw = nullptr;
    // From memory, so the art cannot pull in other files by reference.
    HandlePtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &raw));
    ErrorPtr parseError(raw);
    if (!handle) {
        setError(error, name + ": " + (parseError ? parseError->message : "not an SVG file"));
        return nullptr;
    }
    if (!css.empty() &&
        !rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(css.data()), css.size(), &raw)) {
        ErrorPtr cssError(raw);
        setError(error, name + ": " + (cssError ? cssError->message : "stylesheet rejected"));
        return nullptr;
    }
    return handle;
}

std::string cssPixels(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end) + "px";
}

// librsvg 2.54 measures a layer as if the document were its own width x height at the
// viewport's corner, ignoring the viewport's size. Sizing the root like its viewBox makes
// those measurements user units. Art may reach past the viewBox, so nothing is clipped to it.
std::string rootCss(const std::optional<RsvgRectangle>& viewBox) {
    std::string css = ":root { overflow: visible !important; }";
    if (viewBox) {
        css += ":root { width: " + cssPixels(viewBox->width) + " !important; height: " + cssPixels(viewBox->height) +
               " !important; }";
    }
    return css;
}

std::optional<RsvgRectangle> viewBoxOf(RsvgHandle* handle) {
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return viewBox;
    return std::nullopt;
}

// The viewport that makes SVG user units the clip's local units.
RsvgRectangle userUnitViewport(RsvgHandle* handle, const std::optional<RsvgRectangle>& viewBox) {
    if (viewBox) return *viewBox;
    double width = 0, height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0) {
        return {0, 0, width, height};
    }
    return {0, 0, kStageWidth, kStageHeight};
}

// Renders one frame into a premultiplied surface whose top-left pixel sits at (left, top) pixels.
std::unique_ptr<cairo_surface_t, SurfaceFree> renderFrame(RsvgHandle* handle, const std::string& id,
                                                          const RsvgRectangle& viewport, int width, int height,
                                                          double left, double top, double scaleX, double scaleY) {
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    {
        std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
        cairo_translate(cr.get(), -left, -top);
        cairo_scale(cr.get(), scaleX, scaleY);
        GError* raw = nullptr;
        const bool ok = rsvg_handle_render_layer(handle, cr.get(), id.c_str(), &viewport, &raw);
        ErrorPtr renderError(raw);
        if (!ok) return nullptr;
    }
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace

struct SvgArt::Handles {
    HandlePtr picture;  // tap zones hidden
    HandlePtr hitMask;  // tap zones solid
    HandlePtr measure;  // tap zones solid and nothing translucent, for measuring the ink
    bool hasText = false;
    RsvgRectangle viewport{};
};

SvgArt::SvgArt(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
SvgArt::~SvgArt() = default;

std::unique_ptr<SvgArt> SvgArt::load(const std::filesystem::path& file, std::string* error) {
    const FileBytes read = readRegularFile(file);
    if (read.outcome != FileBytes::Outcome::Read) {
        setError(error,
                 file.string() + (read.outcome == FileBytes::Outcome::Missing ? ": cannot open" : ": cannot read"));
        return nullptr;
    }
    return fromText(read.bytes, file.string(), error);
}

std::unique_ptr<SvgArt> SvgArt::fromText(const std::string& svg, const std::string& name, std::string* error) {
    const HandlePtr plain = parseWithCss(svg, "", name, error);
    if (!plain) return nullptr;
    const std::optional<RsvgRectangle> viewBox = viewBoxOf(plain.get());
    const std::string root = rootCss(viewBox);

    auto handles = std::make_unique<Handles>();
    handles->picture = parseWithCss(svg, root + kPictureCss, name, error);
    if (!handles->picture) return nullptr;
    handles->hitMask = parseWithCss(svg, root + kHitMaskCss, name, error);
    if (!handles->hitMask) return nullptr;
    // This librsvg misplaces the ink of elements drawn with an opacity; opacity changes no
    // geometry, so the ink is measured with every element opaque.
    handles->measure = parseWithCss(svg, root + kHitMaskCss + "* { opacity: 1 !important; }", name, error);
    if (!handles->measure) return nullptr;
    handles->hasText = svg.find("<text") != std::string::npos;
    handles->viewport = userUnitViewport(handles->picture.get(), viewBox);
    return std::unique_ptr<SvgArt>(new SvgArt(std::move(handles)));
}

bool SvgArt::hasFrame(int frame) const {
    return frame > 0 && rsvg_handle_has_sub(handles_->picture.get(), frameId(frame).c_str());
}

int SvgArt::frameCount() const {
    int count = 0;
    while (hasFrame(count + 1)) ++count;
    return count;
}

std::optional<Rect> SvgArt::frameBounds(int frame) const {
    if (!hasFrame(frame)) return std::nullopt;
    RsvgRectangle ink{};
    GError* raw = nullptr;
    // The measuring document has the tap zones drawn, so its ink covers them too.
    const bool ok = rsvg_handle_get_geometry_for_layer(handles_->measure.get(), frameId(frame).c_str(),
                                                       &handles_->viewport, &ink, nullptr, &raw);
    ErrorPtr geometryError(raw);
    if (!ok) return std::nullopt;
    return Rect{ink.x, ink.y, ink.width, ink.height};
}

std::optional<Raster> SvgArt::rasterize(int frame, double scaleX, double scaleY) const {
    if (!(scaleX > 0 && scaleY > 0)) return std::nullopt;
    std::optional<Rect> ink = frameBounds(frame);
    if (!ink) return std::nullopt;
    // librsvg measures text without its outline: text keeps a margin for it.
    if (handles_->hasText && !ink->empty()) {
        constexpr double kOutline = 4;
        ink = Rect{ink->x - kOutline, ink->y - kOutline, ink->w + 2 * kOutline, ink->h + 2 * kOutline};
    }

    Raster raster;
    raster.scaleX = scaleX;
    raster.scaleY = scaleY;
    if (ink->empty()) {
        raster.originX = ink->x;
        raster.originY = ink->y;
        raster.stamp();
        return raster;
    }
    // Round out to whole pixels; the slack keeps float noise from adding a blank row.
    constexpr double slack = 1e-6;
    const double left = std::floor(ink->x * scaleX + slack);
    const double top = std::floor(ink->y * scaleY + slack);
    const double right = std::ceil((ink->x + ink->w) * scaleX - slack);
    const double bottom = std::ceil((ink->y + ink->h) * scaleY - slack);
    if (right - left > kMaxRasterSide || bottom - top > kMaxRasterSide) return std::nullopt;
    raster.width = static_cast<int>(std::max(1.0, right - left));
    raster.height = static_cast<int>(std::max(1.0, bottom - top));
    raster.originX = left / scaleX;
    raster.originY = top / scaleY;

    const std::string id = frameId(frame);
    const auto picture = renderFrame(handles_->picture.get(), id, handles_->viewport, raster.width, raster.height, left,
                                     top, scaleX, scaleY);
    const auto mask = renderFrame(handles_->hitMask.get(), id, handles_->viewport, raster.width, raster.height, left,
                                  top, scaleX, scaleY);
    if (!picture || !mask) return std::nullopt;

    setRgbaFromPremultipliedArgb(raster, cairo_image_surface_get_data(picture.get()),
                                 cairo_image_surface_get_stride(picture.get()));

    const unsigned char* maskPixels = cairo_image_surface_get_data(mask.get());
    const auto maskStride = static_cast<std::size_t>(cairo_image_surface_get_stride(mask.get()));
    const auto w = static_cast<std::size_t>(raster.width);
    raster.hit.assign(w * static_cast<std::size_t>(raster.height), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(raster.height); ++y) {
        const unsigned char* row = maskPixels + y * maskStride;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, row + x * 4, sizeof argb);
            raster.hit[y * w + x] = (argb >> 24) >= kHitAlpha ? 1 : 0;
        }
    }
    raster.stamp();
    return raster;
}

}  // namespace ke
