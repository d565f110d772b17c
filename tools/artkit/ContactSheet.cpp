/*
 * Renders contact sheets from a built bundle: one PNG per frame atlas, in which every frame is cut
 * out of its atlas image and laid out in rows with its name beneath. builtSheets collects atlases
 * from two places: the frame property lists in each resolution folder and the sheet documents at
 * the bundle's top. Each atlas becomes a BuiltSheet with a title, an image path and name-sorted
 * frames. writeContactSheets picks a label font and hands each BuiltSheet to writeContactSheet.
 * That function lays out cells, paints them with cairo over a checkerboard and converts cairo's
 * premultiplied pixels into a Picture for writePicture.
 */
#include "tools/artkit/ContactSheet.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxString.h"
#include "platform/linux/PlatformDirectories.h"
#include "platform/linux/TextRenderer.h"
#include "tools/artkit/ArtError.h"
#include "tools/artkit/ArtGroup.h"
#include "tools/artkit/Picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace artkit {

namespace fs = std::filesystem;

namespace {

// kLabelPixels is the size passed to the font loaders. kRowWidth caps a row of cells and also the
// width a label is measured against. kCheckerSide is the side of one checkerboard square.
constexpr int kLabelPixels = 11;
constexpr int kLabelGap = 2;
constexpr int kCellMargin = 8;
constexpr int kRowWidth = 1280;
constexpr int kCheckerSide = 8;

using Dictionary = std::unique_ptr<gx::GxDictionary, void (*)(gx::GxDictionary*)>;

// The returned holder calls release on the dictionary however the caller leaves; an unreadable
// file throws instead of yielding null.
Dictionary readDictionary(const std::string& path) {
    gx::GxDictionary* dictionary = gx::GxDictionary::createWithContentsOfFileThreadSafe(path.c_str());
    if (dictionary == nullptr) {
        throw ArtError(path, "is not a readable property list");
    }
    return Dictionary(dictionary, [](gx::GxDictionary* held) { held->release(); });
}

// Returns null both for a null parent and for a key that does not hold a dictionary, so lookups
// can be chained without checks in between.
gx::GxDictionary* childDictionary(gx::GxDictionary* dictionary, const char* key) {
    return dictionary != nullptr ? dynamic_cast<gx::GxDictionary*>(dictionary->objectForKey(key)) : nullptr;
}

std::string text(gx::GxDictionary* dictionary, const char* key) {
    return dictionary != nullptr ? dictionary->valueForKey(key)->getString() : "";
}

// Scales each value and rounds it to the nearest pixel: an origin x of 10.4 at scale 2 becomes
// 20.8, then 21.
SheetFrame frameOf(const std::string& name, const gx::GxRect& rect, double scale) {
    return {name, static_cast<int>(std::lround(rect.origin.x * scale)), static_cast<int>(std::lround(rect.origin.y * scale)),
            static_cast<int>(std::lround(rect.size.width * scale)), static_cast<int>(std::lround(rect.size.height * scale))};
}

void sortFrames(BuiltSheet& sheet) {
    std::sort(sheet.frames.begin(), sheet.frames.end(),
              [](const SheetFrame& left, const SheetFrame& right) { return left.name < right.name; });
}

// Frame lists are the property lists of a resolution folder that hold "frames".
void addFrameLists(const fs::path& folder, std::vector<BuiltSheet>& sheets) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".plist") {
            continue;
        }
        Dictionary list = readDictionary(entry.path().string());
        gx::GxDictionary* frames = childDictionary(list.get(), "frames");
        // Property lists without "frames" are skipped rather than rejected, so other lists can
        // share the folder.
        if (frames == nullptr) {
            continue;
        }
        // The atlas image comes from the metadata's textureFileName, or else from the list's own
        // stem with ".png".
        std::string image = text(childDictionary(list.get(), "metadata"), "textureFileName");
        if (image.empty()) {
            image = entry.path().stem().string() + ".png";
        }
        // The title joins the list's stem and the folder name, so "buttons.plist" in "hd" gives
        // "buttons-hd".
        BuiltSheet sheet{entry.path().stem().string() + "-" + folder.filename().string(), (folder / image).string(), {}};
        for (gx::GxDictElement* element = frames->getFirstElement(); element; element = element->getNext()) {
            auto* frame = dynamic_cast<gx::GxDictionary*>(element->getObject());
            // Rects in a frame list are taken as already in that folder's pixels, hence scale 1.
            sheet.frames.push_back(
                frameOf(element->getStrKeyString(), gx::GxRectFromString(text(frame, "frame").c_str()), 1.0));
        }
        sortFrames(sheet);
        sheets.push_back(std::move(sheet));
    }
}

void addSheetDocument(const fs::path& documentPath, const fs::path& bundle, std::vector<BuiltSheet>& sheets) {
    Dictionary document = readDictionary(documentPath.string());
    auto* sheetInfos = dynamic_cast<gx::GxArray*>(document->objectForKey("SHEETS_INFO"));
    if (sheetInfos == nullptr) {
        throw ArtError(documentPath.string(), "has no \"SHEETS_INFO\"");
    }
    for (gx::GxObject* item : *sheetInfos) {
        auto* info = dynamic_cast<gx::GxDictionary*>(item);
        gx::GxDictionary* sprites = childDictionary(info, "Sheet_Sprites_Info");
        // Entries without "Sheet_Sprites_Info", including entries that are not dictionaries, add
        // no sheet.
        if (sprites == nullptr) {
            continue;
        }
        // One document yields a sheet per resolution, with the image looked up under each
        // resolution folder and the scale-1 rects multiplied by each scale. SheetName "ui" gives
        // "ui-sd", "ui-hd" and "ui-ipadhd". At ipadhd, a rect at 4,6 sized 10 by 12 becomes 16,24
        // sized 40 by 48.
        for (const Resolution& resolution : kResolutions) {
            BuiltSheet sheet{text(info, "SheetName") + "-" + resolution.folder,
                             (bundle / resolution.folder / text(info, "SheetImage")).string(), {}};
            for (gx::GxDictElement* element = sprites->getFirstElement(); element; element = element->getNext()) {
                gx::GxDictionary* texture =
                    childDictionary(dynamic_cast<gx::GxDictionary*>(element->getObject()), "TextureProperties");
                sheet.frames.push_back(frameOf(element->getStrKeyString(),
                                               gx::GxRectFromString(text(texture, "Frame").c_str()), resolution.scale));
            }
            sortFrames(sheet);
            sheets.push_back(std::move(sheet));
        }
    }
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A frame's place on the contact sheet: its top-left corner and its column width, which is the
// wider of the frame and its label.
struct Cell {
    const SheetFrame* frame;
    int x;
    int y;
    int width;
};

// Paints the whole area the darker grey, then adds lighter squares on every other square and
// shifts each row by one square. The row at y 0 starts at x 0 and the row at y 8 at x 8; all
// squares are filled with one cairo_fill.
void drawChecker(cairo_t* context, int width, int height) {
    cairo_set_source_rgb(context, 0.30, 0.30, 0.33);
    cairo_paint(context);
    cairo_set_source_rgb(context, 0.38, 0.38, 0.41);
    for (int y = 0; y < height; y += kCheckerSide) {
        for (int x = (y / kCheckerSide % 2) * kCheckerSide; x < width; x += 2 * kCheckerSide) {
            cairo_rectangle(context, x, y, kCheckerSide, kCheckerSide);
        }
    }
    cairo_fill(context);
}

// The label as a cairo surface: the text renderer's premultiplied RGBA bytes as cairo's native words.
Surface labelSurface(const gx::platform::Font& font, const std::string& name) {
    const gx::platform::TextSize size = font.measure(name, kRowWidth, font.lineHeight());
    // The width is held at 1 or more, so an empty name still gets a non-empty buffer and surface;
    // the height is one line.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(std::max(size.width, 1)) * font.lineHeight() * 4, 0);
    gx::platform::TextCanvas canvas{rgba.data(), std::max(size.width, 1), font.lineHeight()};
    font.draw(name, {0, 0, canvas.width, canvas.height}, gx::platform::TextAlignment::Left, {}, canvas);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas.width, canvas.height),
                    cairo_surface_destroy);
    // Cairo needs a flush before its pixel data is written directly and a mark_dirty afterwards.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int row = 0; row < canvas.height; ++row) {
        auto* words = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int column = 0; column < canvas.width; ++column) {
            const std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(row) * canvas.width + column) * 4];
            // Repacks the bytes R, G, B, A into the word A<<24 | R<<16 | G<<8 | B, which is
            // cairo's ARGB32 layout in native byte order; no multiplying is done.
            words[column] = static_cast<std::uint32_t>(pixel[3]) << 24 | static_cast<std::uint32_t>(pixel[0]) << 16 |
                            static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Cairo's premultiplied native words as straight RGBA.
Picture pictureOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Picture picture(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int row = 0; row < picture.height; ++row) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int column = 0; column < picture.width; ++column) {
            const std::uint32_t word = words[column];
            const std::uint32_t alpha = word >> 24;
            std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(row) * picture.width + column) * 4];
            // Fully transparent pixels are skipped, which also avoids dividing by zero; they stay
            // as the Picture was constructed.
            if (alpha == 0) {
                continue;
            }
            for (int channel = 0; channel < 3; ++channel) {
                // Channels 0, 1 and 2 take bits 16, 8 and 0, that is red, green and blue.
                const std::uint32_t premultiplied = (word >> (16 - 8 * channel)) & 0xFF;
                // Divides the alpha out with rounding: premultiplied 64 at alpha 128 gives (64*255
                // + 64) / 128 = 128.
                pixel[channel] = static_cast<std::uint8_t>((premultiplied * 255 + alpha / 2) / alpha);
            }
            pixel[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return picture;
}

void writeContactSheet(const BuiltSheet& sheet, const gx::platform::Font& font, const std::string& outputPath) {
    Surface image(cairo_image_surface_create_from_png(sheet.imagePath.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        throw ArtError(sheet.imagePath, "is not a readable PNG image");
    }
    struct Labelled {
        Cell cell;
        Surface label;
    };
    std::vector<Labelled> cells;
    int x = kCellMargin;
    int y = kCellMargin;
    int rowHeight = 0;
    int width = 0;
    for (const SheetFrame& frame : sheet.frames) {
        // Labels are made once during layout, where their width is needed, and kept with their
        // cells until painting.
        Surface label = labelSurface(font, frame.name);
        const int cellWidth = std::max(frame.width, cairo_image_surface_get_width(label.get()));
        // Wraps only when the cell is not first in its row, so a cell wider than kRowWidth sits
        // alone on its row and widens the sheet past that width.
        if (x > kCellMargin && x + cellWidth > kRowWidth) {
            x = kCellMargin;
            y += rowHeight + kCellMargin;
            rowHeight = 0;
        }
        // Cells point into sheet.frames, which stays unchanged until painting ends.
        cells.push_back({{&frame, x, y, cellWidth}, std::move(label)});
        x += cellWidth + kCellMargin;
        // x already includes the trailing margin, so the width ends with a right margin: a single
        // 100-wide cell gives x 116 and width 116.
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, frame.height + kLabelGap + font.lineHeight());
    }
    // With no frames, the width stays 0 and the height is 16, which is why the surface width is
    // held at 1 or more.
    const int height = y + rowHeight + kCellMargin;
    Surface contact(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), height), cairo_surface_destroy);
    Context context(cairo_create(contact.get()), cairo_destroy);
    drawChecker(context.get(), width, height);
    for (const Labelled& labelled : cells) {
        const Cell& cell = labelled.cell;
        const SheetFrame& frame = *cell.frame;
        cairo_save(context.get());
        // Clipping to the frame's size and shifting the atlas by minus the frame's origin shows
        // just that frame. A frame at 100,40 drawn in a cell at 8,8 puts the atlas at -92,-32.
        cairo_rectangle(context.get(), cell.x, cell.y, frame.width, frame.height);
        cairo_clip(context.get());
        cairo_set_source_surface(context.get(), image.get(), cell.x - frame.x, cell.y - frame.y);
        cairo_paint(context.get());
        cairo_restore(context.get());
        // The label is drawn after the restore, so the frame's clip does not cut it; it sits
        // kLabelGap below the frame.
        cairo_set_source_surface(context.get(), labelled.label.get(), cell.x, cell.y + frame.height + kLabelGap);
        cairo_paint(context.get());
    }
    writePicture(pictureOf(contact.get()), outputPath);
}

}  // namespace

std::vector<BuiltSheet> builtSheets(const std::string& bundleDirectory) {
    // The property-list reader looks relative names up among the resources: give it whole paths.
    const fs::path bundle = fs::absolute(bundleDirectory);
    std::vector<BuiltSheet> sheets;
    for (const Resolution& resolution : kResolutions) {
        if (fs::is_directory(bundle / resolution.folder)) {
            addFrameLists(bundle / resolution.folder, sheets);
        }
    }
    std::error_code error;
    // Sheet documents are looked for only at the bundle's top. A listing error stops this loop and
    // is thrown below.
    for (const fs::directory_entry& entry : fs::directory_iterator(bundle, error)) {
        if (entry.path().extension() == ".sheet") {
            addSheetDocument(entry.path(), bundle, sheets);
        }
    }
    if (error) {
        throw ArtError(bundleDirectory, "cannot be read: " + error.message());
    }
    // Sorting by title also orders the outputs, since the title becomes each contact sheet's file
    // name.
    std::sort(sheets.begin(), sheets.end(),
              [](const BuiltSheet& left, const BuiltSheet& right) { return left.title < right.title; });
    return sheets;
}

void writeContactSheets(const std::string& bundleDirectory, const std::string& outputDirectory) {
    std::error_code error;
    fs::create_directories(outputDirectory, error);
    if (error) {
        throw ArtError(outputDirectory, "cannot be made: " + error.message());
    }
    // The project's own sans-serif font, read straight from its file: no font lookup, same labels anywhere.
    std::unique_ptr<gx::platform::Font> font =
        gx::platform::Font::fromFile(gx::platform::resourceRoot() + "/fonts/DejaVuSans.ttf", kLabelPixels);
    // Falls back to the system font when the project's font file gives none, and fails only when
    // neither source yields a font.
    if (font == nullptr) {
        font = gx::platform::Font::system(kLabelPixels);
    }
    if (font == nullptr) {
        throw ArtError(outputDirectory, "no font to write the frame names with");
    }
    for (const BuiltSheet& sheet : builtSheets(bundleDirectory)) {
        // Each sheet is written as "<title>.png" in the output folder; an atlas image that cannot
        // be read throws and stops the sheets after it.
        writeContactSheet(sheet, *font, (fs::path(outputDirectory) / (sheet.title + ".png")).string());
    }
}

}  // namespace artkit
