#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace artkit {

// The resolution classes every picture is drawn for: scale and the bundle folder it goes to.
struct Resolution {
    int scale;
    const char* folder;
};
constexpr Resolution kResolutions[] = {{1, "sd"}, {2, "hd"}, {4, "ipadhd"}};

enum class GroupKind { Frames, Images, Sheet };

// One folder of art sources: its SVG files and its "group.json", which says what the group becomes.
struct ArtGroup {
    std::string name;    // the folder's name
    std::string folder;  // the folder's path
    GroupKind kind = GroupKind::Frames;
    nlohmann::json description;
    std::vector<std::string> sources;  // the SVG files' paths, sorted by name
};

constexpr const char* kGroupDescriptionFile = "group.json";

// Reads the folder, its "group.json" within the tools' input bounds. Throws ArtError naming the file
// for a missing or malformed "group.json", an unknown kind, a folder without SVG sources or a sheet
// document name that is not a plain file name.
ArtGroup readGroup(const std::string& folder);

// "button-normal.svg" → "button-normal.png": the name of a source's frame or image.
std::string pictureName(const std::string& sourcePath);

// Paths, relative to the bundle folder, of every file the group writes.
std::vector<std::string> groupOutputs(const ArtGroup& group);

}  // namespace artkit
