/*
 * Parses SVG files with librsvg and draws them with cairo into straight-alpha RGBA pictures. The
 * constructor reads the intrinsic width, height and viewBox and requires whole pixel sizes. render
 * draws the whole document into a viewport of design size times scale on an ARGB32 image surface.
 * It then converts cairo's premultiplied native words into RGBA bytes. SvgSource owns the handle
 * and releases it in the destructor, and takeMessage frees each GError after copying its text.
 */
#include "tools/artkit/SvgRenderer.h"

#include "tools/artkit/ArtError.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace artkit {

namespace {

// Far beyond any picture the game shows; a size past it is a mistake in the source.
constexpr int kLargestDesignSide = 4096;

// The text is copied before the error is freed, because the text lives inside it. The fallback
// covers a failure that set no error.
std::string takeMessage(GError* error, const char* fallback) {
    std::string message = error != nullptr && error->message != nullptr ? error->message : fallback;
    if (error != nullptr) {
        g_error_free(error);
    }
    return message;
}

int wholePixels(const std::string& path, const char* name, gboolean present, const RsvgLength& length) {
    // Only px lengths are accepted, so a missing size or one in another unit is refused; the
    // design size must be exact points.
    if (!present || (length.unit != RSVG_UNIT_PX)) {
        throw ArtError(path, std::string("the svg element needs a ") + name + " in px");
    }
    // The size must be a whole number from 1 to 4096: 100 passes, while 100.5 and 0 fail.
    if (length.length != std::floor(length.length) || length.length < 1 || length.length > kLargestDesignSide) {
        throw ArtError(path, std::string("the ") + name + " must be a whole number of px from 1 to " +
                                 std::to_string(kLargestDesignSide));
    }
    return static_cast<int>(length.length);
}

// Cairo keeps premultiplied ARGB in native words; the sheets keep straight RGBA bytes.
void unpremultiply(cairo_surface_t* surface, Picture& picture) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < picture.height; ++row) {
        // Rows are stride bytes apart, which may be more than width*4, so each row is addressed
        // from the stride.
        const auto* words = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int column = 0; column < picture.width; ++column) {
            const std::uint32_t word = words[column];
            // In a native 32-bit ARGB word, alpha is the top byte, followed by red, green and
            // blue, whatever the byte order in memory.
            const unsigned alpha = word >> 24;
            std::uint8_t* out = &picture.rgba[(static_cast<std::size_t>(row) * picture.width + column) * 4];
            // Fully transparent pixels keep the zeros the Picture constructor filled in.
            if (alpha == 0) {
                continue;
            }
            const auto straight = [alpha](unsigned channel) {
                // Dividing out alpha with rounding, a premultiplied channel of 64 under alpha 128
                // gives (64*255 + 64)/128 = 128.
                return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
            };
            out[0] = straight((word >> 16) & 0xff);
            out[1] = straight((word >> 8) & 0xff);
            out[2] = straight(word & 0xff);
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

}  // namespace

SvgSource::SvgSource(const std::string& path) : path_(path) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (handle == nullptr) {
        throw ArtError(path, "not a readable SVG: " + takeMessage(error, "unknown error"));
    }
    handle_ = handle;
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength width{};
    RsvgLength height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    // From here the handle is held. A failed size check must unref it before rethrowing, because a
    // constructor that throws runs no destructor.
    try {
        size_.width = wholePixels(path, "width", hasWidth, width);
        size_.height = wholePixels(path, "height", hasHeight, height);
        // A viewBox of another size would scale the drawing, so design points would no longer
        // match drawing units.
        if (hasViewBox && (viewBox.width != size_.width || viewBox.height != size_.height)) {
            throw ArtError(path, "the viewBox size differs from the width and height");
        }
    } catch (...) {
        g_object_unref(handle);
        handle_ = nullptr;
        throw;
    }
}

SvgSource::~SvgSource() {
    if (handle_ != nullptr) {
        g_object_unref(handle_);
    }
}

Picture SvgSource::render(int scale) const {
    // A new cairo image surface starts fully transparent, which gives the transparent ground.
    Picture picture(size_.width * scale, size_.height * scale);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    // The viewport covers the whole surface, so rsvg fits the document to it. At scale 2, a 30x20
    // design fills 60x40 pixels.
    const RsvgRectangle viewport{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle_, context.get(), &viewport, &error)) {
        throw ArtError(path_, "cannot be drawn: " + takeMessage(error, "unknown error"));
    }
    // The flush makes sure cairo has finished drawing before its pixel data is read directly.
    cairo_surface_flush(surface.get());
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
        throw ArtError(path_, std::string("cannot be drawn: ") + cairo_status_to_string(cairo_status(context.get())));
    }
    unpremultiply(surface.get(), picture);
    return picture;
}

}  // namespace artkit
