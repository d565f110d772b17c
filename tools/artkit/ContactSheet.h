#pragma once

#include <string>
#include <vector>

namespace artkit {

// One framed picture of a built sheet: its name and its rectangle in pixels of the sheet image.
struct SheetFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A sheet of the bundle at one resolution: its image and frames.
struct BuiltSheet {
    std::string title;      // "<sheet>-<resolution folder>"
    std::string imagePath;
    std::vector<SheetFrame> frames;  // sorted by name
};

// Every sheet the bundle holds: the frame lists in sd/, hd/ and ipadhd/, and the sheets of the level
// sheet documents at its root (whose frames, in points, are scaled to each folder's image). Throws
// ArtError for a list or document that cannot be read.
std::vector<BuiltSheet> builtSheets(const std::string& bundleDirectory);

// Writes "<title>.png" into outputDirectory for every built sheet: each frame cut from the sheet
// image on a checkered ground, its name under it. Throws ArtError naming what failed.
void writeContactSheets(const std::string& bundleDirectory, const std::string& outputDirectory);

}  // namespace artkit
