#pragma once

#include "tools/levelkit/SheetLayout.h"

#include <map>
#include <set>
#include <string>

namespace levelkit {

// What a stage may name from the game's bundle: the level sheet documents with their sheets, sprites
// and animations, and the plain images with their sizes in points.
struct BundleCatalog {
    SheetCatalog sheets;                                       // document name → sheets, frames in points
    std::map<std::string, std::set<std::string>> animations;  // document name → animation names
    std::map<std::string, std::array<int, 2>> images;         // image file name → width and height

    bool hasImage(const std::string& name) const;
};

// Adds one file of the bundle by its path: a sheet document (".sheet", a property list as the art kit
// writes it) or a PNG image (known by its file name). Throws std::invalid_argument naming the problem
// when the file cannot be read or is neither.
void addBundleFile(BundleCatalog& catalog, const std::string& path);

}  // namespace levelkit
