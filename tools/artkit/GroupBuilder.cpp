/*
 * Turns one art group into bundle files. buildGroup parses every SVG source, makes each resolution
 * folder, then acts on the group's kind. The frames and sheet kinds both lay out the sources with
 * planSheet, whose frames keep source order, so index i of the plan matches index i of the
 * sources. Frames writes a sheet PNG and frame list per resolution. Images writes each source as
 * its own PNG and checks the "repeat" entries. Sheet writes one level sheet document and a sheet
 * image per resolution through levelkit. Every failure surfaces as ArtError.
 */
#include "tools/artkit/GroupBuilder.h"

#include "tools/artkit/ArtError.h"
#include "tools/artkit/FrameList.h"
#include "tools/artkit/SheetPlan.h"
#include "tools/artkit/SvgRenderer.h"
#include "tools/common/Excerpt.h"
#include "tools/levelkit/SheetLayout.h"
#include "tools/levelkit/SheetWriter.h"

#include <filesystem>
#include <memory>
#include <set>

namespace artkit {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Sources = std::vector<std::unique_ptr<SvgSource>>;

// Every source is parsed before anything is written, so a bad SVG stops the build with no file
// touched. The sources are held by unique_ptr because SvgSource cannot be copied.
Sources readSources(const ArtGroup& group) {
    Sources sources;
    for (const std::string& path : group.sources) {
        sources.push_back(std::make_unique<SvgSource>(path));
    }
    return sources;
}

std::string outputPath(const std::string& bundleDirectory, const Resolution& resolution, const std::string& name) {
    return (fs::path(bundleDirectory) / resolution.folder / name).string();
}

// Boxes are in design points at 1x, named by each source's picture name and given in source order.
SheetPlan planOf(const ArtGroup& group, const Sources& sources) {
    std::vector<FrameBox> boxes;
    for (const auto& source : sources) {
        boxes.push_back({pictureName(source->path()), source->path(), source->size().width, source->size().height});
    }
    return planSheet(boxes, group.folder);
}

void buildFrames(const ArtGroup& group, const Sources& sources, const std::string& bundleDirectory) {
    const SheetPlan plan = planOf(group, sources);
    const std::string imageName = group.name + ".png";
    // One point layout serves every resolution: each frame lands at its point position times the
    // scale, so a frame at (18, 0) goes to pixel (36, 0) at 2x.
    for (const Resolution& resolution : kResolutions) {
        Picture sheet(plan.width * resolution.scale, plan.height * resolution.scale);
        for (std::size_t index = 0; index < sources.size(); ++index) {
            const PlacedFrame& placed = plan.frames[index];
            // The render is the design size times the scale, which equals the box size times the
            // scale, so it fills exactly its slot.
            sheet.blit(sources[index]->render(resolution.scale), placed.x * resolution.scale,
                       placed.y * resolution.scale);
        }
        writePicture(sheet, outputPath(bundleDirectory, resolution, imageName));
        writeFrameList(frameList(plan, resolution.scale, imageName),
                       outputPath(bundleDirectory, resolution, group.name + ".plist"));
    }
}

// Clearing the lowest set bit with value & (value - 1) leaves zero only when one bit was set: 64 &
// 63 is 0, but 96 & 95 is 64. Zero and negatives fail the first test.
bool isPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// "repeat" names images with or without their ".png".
std::set<std::string> repeatedImages(const ArtGroup& group) {
    // A missing "repeat" gives an empty list. A non-list or a non-string entry is refused. Names
    // gain ".png" when they lack it, so "brick" and "brick.png" both become "brick.png" and the
    // set keeps one.
    const std::string descriptionPath = (fs::path(group.folder) / kGroupDescriptionFile).string();
    std::set<std::string> names;
    const json repeat = group.description.value("repeat", json::array());
    if (!repeat.is_array()) {
        throw ArtError(descriptionPath, "\"repeat\" must be a list of image names");
    }
    for (const json& name : repeat) {
        if (!name.is_string()) {
            throw ArtError(descriptionPath, "\"repeat\" must be a list of image names");
        }
        const std::string text = name.get<std::string>();
        names.insert(fs::path(text).extension() == ".png" ? text : text + ".png");
    }
    // Each repeated name must match the picture name of some source, or the description is refused
    // before any image is written.
    for (const std::string& name : names) {
        bool found = false;
        for (const std::string& source : group.sources) {
            found = found || pictureName(source) == name;
        }
        if (!found) {
            throw ArtError(descriptionPath, "\"repeat\" names " + tools::excerpt(name) + ", which has no SVG source");
        }
    }
    return names;
}

void buildImages(const ArtGroup& group, const Sources& sources, const std::string& bundleDirectory) {
    const std::set<std::string> repeated = repeatedImages(group);
    for (const auto& source : sources) {
        const std::string name = pictureName(source->path());
        for (const Resolution& resolution : kResolutions) {
            const Picture picture = source->render(resolution.scale);
            // The check runs at each scale. A 32x32 design passes, while a 48x32 one fails already
            // at 1x.
            if (repeated.count(name) != 0 && !(isPowerOfTwo(picture.width) && isPowerOfTwo(picture.height))) {
                throw ArtError(source->path(), "a repeating texture must be a power of two wide and high, but is " +
                                                   std::to_string(picture.width) + "x" +
                                                   std::to_string(picture.height) + " px at " +
                                                   std::to_string(resolution.scale) + "x");
            }
            writePicture(picture, outputPath(bundleDirectory, resolution, name));
        }
    }
}

// The sheet's sprites in points, each carrying its pictures and the description's keys for it.
levelkit::PackedSheet packedSheet(const ArtGroup& group, const Sources& sources, const SheetPlan& plan) {
    const std::string descriptionPath = (fs::path(group.folder) / kGroupDescriptionFile).string();
    // A missing "sprites" means no sprite has extra keys. Otherwise it must be an object keyed by
    // frame name.
    const json sprites = group.description.value("sprites", json::object());
    if (!sprites.is_object()) {
        throw ArtError(descriptionPath, "\"sprites\" must be an object keyed by frame name");
    }
    levelkit::PackedSheet sheet;
    sheet.name = group.name;
    sheet.image = group.name + ".png";
    sheet.width = plan.width;
    sheet.height = plan.height;
    for (std::size_t index = 0; index < sources.size(); ++index) {
        const PlacedFrame& placed = plan.frames[index];
        levelkit::PackedSprite sprite;
        sprite.name = placed.box.name;
        sprite.x = placed.x;
        sprite.y = placed.y;
        sprite.width = placed.box.width;
        sprite.height = placed.box.height;
        // A sprite with no entry gets an empty object, so its physics and texture come out as null
        // JSON.
        const json keys = sprites.value(sprite.name, json::object());
        if (!keys.is_object()) {
            throw ArtError(descriptionPath, "the \"sprites\" entry of " + sprite.name + " must be an object");
        }
        sprite.physics = keys.value("physics", json());
        sprite.texture = keys.value("texture", json());
        // Pixels are kept per scale, while the geometry above stays in points, as the sheet
        // document takes it.
        for (const Resolution& resolution : kResolutions) {
            sprite.pictures[resolution.scale] = sources[index]->render(resolution.scale).rgba;
        }
        sheet.sprites.push_back(std::move(sprite));
    }
    // Once all sprites exist, every key of "sprites" must name one of them, so a misspelt frame
    // name is refused rather than ignored.
    for (const auto& entry : sprites.items()) {
        if (sheet.spriteNamed(entry.key()) == nullptr) {
            throw ArtError(descriptionPath,
                           "\"sprites\" names " + tools::excerpt(entry.key()) + ", which has no SVG source");
        }
    }
    return sheet;
}

void buildSheet(const ArtGroup& group, const Sources& sources, const std::string& bundleDirectory) {
    const std::string descriptionPath = (fs::path(group.folder) / kGroupDescriptionFile).string();
    const std::vector<levelkit::PackedSheet> sheets{packedSheet(group, sources, planOf(group, sources))};
    std::string error;
    // "document" names the sheet document's file relative to the bundle folder.
    const std::string documentPath =
        (fs::path(bundleDirectory) / group.description["document"].get<std::string>()).string();
    // The document is written before any image. The levelkit writers fill error, which is reported
    // against the group's description file.
    if (!levelkit::writeSheetDocument(group.description, sheets, documentPath, &error)) {
        throw ArtError(descriptionPath, error);
    }
    for (const Resolution& resolution : kResolutions) {
        if (!levelkit::writeSheetImage(sheets.front(), resolution.scale,
                                       outputPath(bundleDirectory, resolution, sheets.front().image), &error)) {
            throw ArtError(descriptionPath, error);
        }
    }
}

}  // namespace

void buildGroup(const ArtGroup& group, const std::string& bundleDirectory) {
    const Sources sources = readSources(group);
    // Folders are made up front for every resolution, so the builders below can write without
    // checking. An existing folder is no error for create_directories.
    for (const Resolution& resolution : kResolutions) {
        std::error_code error;
        fs::create_directories(fs::path(bundleDirectory) / resolution.folder, error);
        if (error) {
            throw ArtError(outputPath(bundleDirectory, resolution, ""), "cannot be made: " + error.message());
        }
    }
    switch (group.kind) {
    case GroupKind::Frames:
        buildFrames(group, sources, bundleDirectory);
        break;
    case GroupKind::Images:
        buildImages(group, sources, bundleDirectory);
        break;
    case GroupKind::Sheet:
        buildSheet(group, sources, bundleDirectory);
        break;
    }
}

}  // namespace artkit
