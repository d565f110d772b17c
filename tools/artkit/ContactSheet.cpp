#include "tools/artkit/ContactSheet.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxString.h"
#include "tools/artkit/ArtError.h"
#include "tools/artkit/ArtGroup.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace artkit {

namespace fs = std::filesystem;

namespace {

constexpr double kLabelSize = 11.0;
constexpr int kLabelHeight = 16;
constexpr int kCellMargin = 8;
constexpr int kRowWidth = 1280;
constexpr int kCheckerSide = 8;

using Dictionary = std::unique_ptr<gx::GxDictionary, void (*)(gx::GxDictionary*)>;

Dictionary readDictionary(const std::string& path) {
    gx::GxDictionary* dictionary = gx::GxDictionary::createWithContentsOfFileThreadSafe(path.c_str());
    if (dictionary == nullptr) {
        throw ArtError(path, "is not a readable property list");
    }
    return Dictionary(dictionary, [](gx::GxDictionary* held) { held->release(); });
}

gx::GxDictionary* childDictionary(gx::GxDictionary* dictionary, const char* key) {
    return dictionary != nullptr ? dynamic_cast<gx::GxDictionary*>(dictionary->objectForKey(key)) : nullptr;
}

std::string text(gx::GxDictionary* dictionary, const char* key) {
    return dictionary != nullptr ? dictionary->valueForKey(key)->getString() : "";
}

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
        if (frames == nullptr) {
            continue;
        }
        std::string image = text(childDictionary(list.get(), "metadata"), "textureFileName");
        if (image.empty()) {
            image = entry.path().stem().string() + ".png";
        }
        BuiltSheet sheet{entry.path().stem().string() + "-" + folder.filename().string(), (folder / image).string(), {}};
        for (gx::GxDictElement* element = frames->getFirstElement(); element; element = element->getNext()) {
            auto* frame = dynamic_cast<gx::GxDictionary*>(element->getObject());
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
        if (sprites == nullptr) {
            continue;
        }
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

struct Cell {
    const SheetFrame* frame;
    int x;
    int y;
    int width;
};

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

void writeContactSheet(const BuiltSheet& sheet, const std::string& outputPath) {
    Surface image(cairo_image_surface_create_from_png(sheet.imagePath.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        throw ArtError(sheet.imagePath, "is not a readable PNG image");
    }
    // Measure the labels, then lay the cells out in rows.
    Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
    Context measure(cairo_create(scratch.get()), cairo_destroy);
    cairo_select_font_face(measure.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(measure.get(), kLabelSize);
    std::vector<Cell> cells;
    int x = kCellMargin;
    int y = kCellMargin;
    int rowHeight = 0;
    int width = 0;
    for (const SheetFrame& frame : sheet.frames) {
        cairo_text_extents_t extents;
        cairo_text_extents(measure.get(), frame.name.c_str(), &extents);
        const int cellWidth = std::max(frame.width, static_cast<int>(std::ceil(extents.x_advance)));
        if (x > kCellMargin && x + cellWidth > kRowWidth) {
            x = kCellMargin;
            y += rowHeight + kCellMargin;
            rowHeight = 0;
        }
        cells.push_back({&frame, x, y, cellWidth});
        x += cellWidth + kCellMargin;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, frame.height + kLabelHeight);
    }
    const int height = y + rowHeight + kCellMargin;
    Surface contact(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), height), cairo_surface_destroy);
    Context context(cairo_create(contact.get()), cairo_destroy);
    drawChecker(context.get(), width, height);
    cairo_select_font_face(context.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context.get(), kLabelSize);
    for (const Cell& cell : cells) {
        const SheetFrame& frame = *cell.frame;
        cairo_save(context.get());
        cairo_rectangle(context.get(), cell.x, cell.y, frame.width, frame.height);
        cairo_clip(context.get());
        cairo_set_source_surface(context.get(), image.get(), cell.x - frame.x, cell.y - frame.y);
        cairo_paint(context.get());
        cairo_restore(context.get());
        cairo_set_source_rgb(context.get(), 1.0, 1.0, 1.0);
        cairo_move_to(context.get(), cell.x, cell.y + frame.height + kLabelSize + 1);
        cairo_show_text(context.get(), frame.name.c_str());
    }
    if (cairo_surface_write_to_png(contact.get(), outputPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw ArtError(outputPath, "cannot be written");
    }
}

}  // namespace

std::vector<BuiltSheet> builtSheets(const std::string& bundleDirectory) {
    const fs::path bundle(bundleDirectory);
    std::vector<BuiltSheet> sheets;
    for (const Resolution& resolution : kResolutions) {
        if (fs::is_directory(bundle / resolution.folder)) {
            addFrameLists(bundle / resolution.folder, sheets);
        }
    }
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(bundle, error)) {
        if (entry.path().extension() == ".sheet") {
            addSheetDocument(entry.path(), bundle, sheets);
        }
    }
    if (error) {
        throw ArtError(bundleDirectory, "cannot be read: " + error.message());
    }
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
    for (const BuiltSheet& sheet : builtSheets(bundleDirectory)) {
        writeContactSheet(sheet, (fs::path(outputDirectory) / (sheet.title + ".png")).string());
    }
}

}  // namespace artkit
