/*
 * Builds a sheet's frame list at one scale as JSON and writes it through the engine's
 * property-list writer. frameList multiplies every point value of the plan by the scale.
 * writeFrameList first turns the JSON into an engine dictionary.
 */
#include "tools/artkit/FrameList.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxPropertyList.h"
#include "tools/artkit/ArtError.h"
#include "tools/levelkit/PropertyListValues.h"

namespace artkit {

using nlohmann::json;

namespace {

constexpr int kFrameListFormat = 2;

}  // namespace

json frameList(const SheetPlan& plan, int scale, const std::string& imageName) {
    json frames = json::object();
    for (const PlacedFrame& placed : plan.frames) {
        const int width = placed.box.width * scale;
        const int height = placed.box.height * scale;
        // Frames are never trimmed or rotated, so the offset is zero and sourceSize equals the
        // scaled frame. At scale 2, a 30x20 point box at (10, 4) becomes frame {20, 8, 60, 40}.
        frames[placed.box.name] = {{"frame", {placed.x * scale, placed.y * scale, width, height}},
                                   {"offset", {0, 0}},
                                   {"rotated", false},
                                   {"sourceSize", {width, height}}};
    }
    const json metadata = {{"format", kFrameListFormat},
                           {"textureFileName", imageName},
                           {"size", {plan.width * scale, plan.height * scale}}};
    return {{"frames", frames}, {"metadata", metadata}};
}

void writeFrameList(const json& list, const std::string& path) {
    gx::GxDictionary* dictionary = levelkit::newPropertyListDictionary(list);
    const bool written = gx::GxPropertyList::writeDictionaryToFile(dictionary, path);
    // The dictionary is released before the result is checked, so it does not outlive a failed
    // write.
    dictionary->release();
    if (!written) {
        throw ArtError(path, "cannot be written");
    }
}

}  // namespace artkit
