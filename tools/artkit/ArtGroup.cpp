/*
 * Turns one art folder into an ArtGroup and lists the files that group will write. readGroup reads
 * and checks the folder's group.json, picks the kind from it and gathers the folder's SVG files in
 * sorted order. groupOutputs then derives every output path from that kind, the folder name and
 * the sources, so its input should come from readGroup, which has already checked the sheet
 * document name.
 */
#include "tools/artkit/ArtGroup.h"

#include "tools/artkit/ArtError.h"
#include "tools/common/BoundedJson.h"
#include "tools/common/Excerpt.h"

#include <algorithm>
#include <filesystem>

namespace artkit {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Only the three exact strings are accepted; a missing or non-string "kind", or any other value,
// throws with the description file named.
GroupKind kindNamed(const std::string& descriptionPath, const json& description) {
    const auto kind = description.find("kind");
    if (kind == description.end() || !kind->is_string()) {
        throw ArtError(descriptionPath, "needs a \"kind\": \"frames\", \"images\" or \"sheet\"");
    }
    if (*kind == "frames") {
        return GroupKind::Frames;
    }
    if (*kind == "images") {
        return GroupKind::Images;
    }
    if (*kind == "sheet") {
        return GroupKind::Sheet;
    }
    throw ArtError(descriptionPath, "unknown kind " + tools::excerpt(*kind));
}

// The document is written into the bundle folder under this name, so it must stay a plain name.
void checkDocumentName(const std::string& descriptionPath, const json& description) {
    const auto document = description.find("document");
    if (document == description.end() || !document->is_string()) {
        throw ArtError(descriptionPath, "a sheet group needs a \"document\" name");
    }
    const std::string name = document->get<std::string>();
    // Rejects empty and dot names and any separator of either kind, so a name such as "../x" or
    // "a/b" cannot place the document outside the bundle folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos) {
        throw ArtError(descriptionPath, "the document name " + tools::quoted(name) + " is not a plain file name");
    }
}

}  // namespace

std::string pictureName(const std::string& sourcePath) {
    // Keeps only the stem and drops the folder and extension: "art/button-normal.svg" gives
    // "button-normal.png".
    return fs::path(sourcePath).stem().string() + ".png";
}

ArtGroup readGroup(const std::string& folder) {
    ArtGroup group;
    group.folder = folder;
    // A trailing separator leaves the normalised filename empty: "art/icons/" has no filename, so
    // its parent "art/icons" supplies "icons".
    group.name = fs::path(folder).lexically_normal().filename().string();
    if (group.name.empty()) {
        group.name = fs::path(folder).lexically_normal().parent_path().filename().string();
    }
    const std::string descriptionPath = (fs::path(folder) / kGroupDescriptionFile).string();
    std::string problem;
    if (!tools::readJsonFile(descriptionPath, &group.description, &problem)) {
        throw ArtError(problem);
    }
    if (!group.description.is_object()) {
        throw ArtError(descriptionPath, "is not a JSON object");
    }
    group.kind = kindNamed(descriptionPath, group.description);
    if (group.kind == GroupKind::Sheet) {
        checkDocumentName(descriptionPath, group.description);
    }
    std::error_code error;
    // A folder that cannot be listed yields no entries here, and it ends in the "no SVG sources"
    // error below.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".svg") {
            group.sources.push_back(entry.path().string());
        }
    }
    // All paths share the folder prefix, so this orders them by file name, which also fixes the
    // order of an images group's outputs.
    std::sort(group.sources.begin(), group.sources.end());
    if (group.sources.empty()) {
        throw ArtError(folder, "the group has no SVG sources");
    }
    return group;
}

std::vector<std::string> groupOutputs(const ArtGroup& group) {
    std::vector<std::string> outputs;
    if (group.kind == GroupKind::Sheet) {
        // Relies on readGroup having checked that a sheet group's "document" is a string.
        outputs.push_back(group.description["document"].get<std::string>());
    }
    // For each resolution, an images group writes one PNG per source. A frames group writes a
    // property list plus a PNG named after the folder, and a sheet group writes just that PNG. For
    // example, a frames group "icons" gives sd/icons.plist and sd/icons.png, then hd and ipadhd
    // alike.
    for (const Resolution& resolution : kResolutions) {
        const std::string folder = std::string(resolution.folder) + "/";
        if (group.kind == GroupKind::Images) {
            for (const std::string& source : group.sources) {
                outputs.push_back(folder + pictureName(source));
            }
            continue;
        }
        if (group.kind == GroupKind::Frames) {
            outputs.push_back(folder + group.name + ".plist");
        }
        outputs.push_back(folder + group.name + ".png");
    }
    return outputs;
}

}  // namespace artkit
