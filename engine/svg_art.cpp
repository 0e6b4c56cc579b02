#include "engine/svg_art.h"

#include "engine/file_bytes.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

namespace ke {

namespace {

// Tap zones are invisible in the picture but solid in the hit mask. These user-origin
// rules need !important to beat the file's own attributes and styles.
constexpr char kPictureCss[] = ".hitzone { display: none !important; }";
// The tap zones alone, solid.
constexpr char kTapZonesCss[] =
    "* { visibility: hidden !important; }"
    ".hitzone { display: inline !important; }"
    ".hitzone, .hitzone * { visibility: visible !important; opacity: 1 !important; fill: #000 !important;"
    " fill-opacity: 1 !important; stroke: none !important; }";
constexpr char kHitMaskCss[] =
    ".hitzone { display: inline !important; visibility: visible !important; }"
    ".hitzone, .hitzone * { opacity: 1 !important; fill: #000 !important;"
    " fill-opacity: 1 !important; stroke: none !important; }";

// Alpha from which a pixel catches the pointer.
constexpr std::uint8_t kHitAlpha = 32;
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

HandlePtr parse(const std::string& svg, const std::string& name, std::string* error) {
    GError* raw = nullptr;
    // From memory, so the art cannot pull in other files by reference.
    HandlePtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &raw));
    ErrorPtr parseError(raw);
    if (!handle) setError(error, name + ": " + (parseError ? parseError->message : "not an SVG file"));
    return handle;
}

bool setCss(RsvgHandle* handle, const std::string& css) {
    GError* raw = nullptr;
    const bool ok = rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(css.data()), css.size(), &raw);
    ErrorPtr cssError(raw);
    return ok;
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

// Renders one frame into `pixels` (width*height premultiplied ARGB32, cleared), whose top-left
// pixel sits at (left, top) pixels.
bool renderFrame(RsvgHandle* handle, const std::string& id, const RsvgRectangle& viewport, int width, int height,
                 double left, double top, double scaleX, double scaleY, std::uint8_t* pixels) {
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, width * 4));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
        cairo_translate(cr.get(), -left, -top);
        cairo_scale(cr.get(), scaleX, scaleY);
        GError* raw = nullptr;
        const bool ok = rsvg_handle_render_layer(handle, cr.get(), id.c_str(), &viewport, &raw);
        ErrorPtr renderError(raw);
        if (!ok) return false;
    }
    cairo_surface_flush(surface.get());
    return true;
}

}  // namespace

// librsvg keeps what a user stylesheet set when the document is cascaded again, so a
// document cannot go back to its own look: the picture is one parse, and the measuring (all
// frames at once) another, which then shows the tap zones alone for the hit mask.
struct SvgArt::Handles {
    HandlePtr picture;  // tap zones hidden
    HandlePtr measure;  // tap zones solid and nothing translucent, then the tap zones alone
    bool measured = false;
    bool hasText = false;
    bool hasTapZones = false;
    RsvgRectangle viewport{};
    int frameCount = 0;
    std::map<int, std::optional<Rect>> ink;

    void measureAll() {
        if (measured) return;
        measured = true;
        for (int f = 1; f <= frameCount; ++f) {
            RsvgRectangle box{};
            GError* raw = nullptr;
            const bool ok =
                rsvg_handle_get_geometry_for_layer(measure.get(), frameId(f).c_str(), &viewport, &box, nullptr, &raw);
            ErrorPtr geometryError(raw);
            ink[f] = ok ? std::optional<Rect>(Rect{box.x, box.y, box.width, box.height}) : std::nullopt;
        }
        if (hasTapZones && setCss(measure.get(), kTapZonesCss)) return;
        measure.reset();
    }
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
    auto handles = std::make_unique<Handles>();
    handles->picture = parse(svg, name, error);
    if (!handles->picture) return nullptr;
    const std::optional<RsvgRectangle> viewBox = viewBoxOf(handles->picture.get());
    const std::string root = rootCss(viewBox);
    if (!setCss(handles->picture.get(), root + kPictureCss)) {
        setError(error, name + ": stylesheet rejected");
        return nullptr;
    }
    handles->measure = parse(svg, name, error);
    // This librsvg misplaces the ink of elements drawn with an opacity; opacity changes no
    // geometry, so the ink is measured with every element opaque.
    if (!handles->measure || !setCss(handles->measure.get(), root + kHitMaskCss + "* { opacity: 1 !important; }")) {
        setError(error, name + ": stylesheet rejected");
        return nullptr;
    }
    handles->hasText = svg.find("<text") != std::string::npos;
    handles->hasTapZones = svg.find("hitzone") != std::string::npos;
    handles->viewport = userUnitViewport(handles->picture.get(), viewBox);
    while (rsvg_handle_has_sub(handles->picture.get(), frameId(handles->frameCount + 1).c_str())) ++handles->frameCount;
    return std::unique_ptr<SvgArt>(new SvgArt(std::move(handles)));
}

bool SvgArt::hasFrame(int frame) const { return frame > 0 && frame <= handles_->frameCount; }

int SvgArt::frameCount() const { return handles_->frameCount; }

std::optional<Rect> SvgArt::frameBounds(int frame) const {
    if (!hasFrame(frame)) return std::nullopt;
    handles_->measureAll();
    return handles_->ink[frame];
}

std::optional<Rect> SvgArt::pictureBounds(int frame) const {
    std::optional<Rect> ink = frameBounds(frame);
    // librsvg measures text without its outline: text keeps a margin for it.
    if (ink && handles_->hasText && !ink->empty()) {
        constexpr double kOutline = 4;
        ink = Rect{ink->x - kOutline, ink->y - kOutline, ink->w + 2 * kOutline, ink->h + 2 * kOutline};
    }
    return ink;
}

std::optional<Rect> SvgArt::pixelBox(const Rect& covered, double scaleX, double scaleY) {
    if (!(scaleX > 0 && scaleY > 0)) return std::nullopt;
    if (covered.empty()) return Rect{covered.x, covered.y, 0, 0};
    // Round out to whole pixels; the slack keeps float noise from adding a blank row.
    constexpr double slack = 1e-6;
    const double left = std::floor(covered.x * scaleX + slack);
    const double top = std::floor(covered.y * scaleY + slack);
    const double right = std::ceil((covered.x + covered.w) * scaleX - slack);
    const double bottom = std::ceil((covered.y + covered.h) * scaleY - slack);
    if (!rasterSizeAllowed(right - left, bottom - top)) return std::nullopt;
    return Rect{left / scaleX, top / scaleY, std::max(1.0, right - left) / scaleX,
                std::max(1.0, bottom - top) / scaleY};
}

std::optional<Raster> SvgArt::rasterize(int frame, double scaleX, double scaleY) const {
    return rasterize(frame, scaleX, scaleY, {});
}

std::optional<Raster> SvgArt::rasterize(int frame, double scaleX, double scaleY,
                                        std::vector<std::uint8_t> pixels) const {
    const std::optional<Rect> covered = pictureBounds(frame);
    if (!covered) return std::nullopt;
    const std::optional<Rect> box = pixelBox(*covered, scaleX, scaleY);
    if (!box) return std::nullopt;

    Raster raster;
    raster.scaleX = scaleX;
    raster.scaleY = scaleY;
    raster.originX = box->x;
    raster.originY = box->y;
    if (box->empty()) {
        raster.stamp();
        return raster;
    }
    raster.width = static_cast<int>(std::lround(box->w * scaleX));
    raster.height = static_cast<int>(std::lround(box->h * scaleY));
    const double left = std::round(box->x * scaleX), top = std::round(box->y * scaleY);

    // Drawn straight into the raster's own pixels (cairo's stride for ARGB32 is width*4),
    // its hit mask read off them, then made straight in place.
    const std::string id = frameId(frame);
    const auto w = static_cast<std::size_t>(raster.width), h = static_cast<std::size_t>(raster.height);
    raster.rgba = std::move(pixels);
    raster.rgba.assign(w * h * 4, 0);
    if (!renderFrame(handles_->picture.get(), id, handles_->viewport, raster.width, raster.height, left, top, scaleX,
                     scaleY, raster.rgba.data()))
        return std::nullopt;
    // The hit mask is the picture's own shape, and the tap zones the picture leaves out.
    raster.hit.assign(w * h, false);
    auto markSolid = [&](const std::uint8_t* argbPixels) {
        for (std::size_t i = 0; i < w * h; ++i) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, argbPixels + i * 4, sizeof argb);
            if ((argb >> 24) >= kHitAlpha) raster.hit[i] = true;
        }
    };
    markSolid(raster.rgba.data());
    if (handles_->measure) {
        std::vector<std::uint8_t> zones(w * h * 4, 0);
        if (!renderFrame(handles_->measure.get(), id, handles_->viewport, raster.width, raster.height, left, top,
                         scaleX, scaleY, zones.data()))
            return std::nullopt;
        markSolid(zones.data());
    }
    straightenPremultipliedArgb(raster);
    raster.stamp();
    return raster;
}

}  // namespace ke
