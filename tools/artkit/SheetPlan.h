#pragma once

#include <string>
#include <vector>

namespace artkit {

// Sheets are laid out once, in points, and every resolution takes the same layout times its scale, so
// one sheet document serves all three resolutions.
constexpr int kLargestSheetPixels = 2048;
constexpr int kLargestScale = 4;
constexpr int kLargestSheetPoints = kLargestSheetPixels / kLargestScale;
// Empty points between frames, so that filtering at a frame's edge never samples its neighbour.
constexpr int kFramePadding = 2;

struct FrameBox {
    std::string name;
    std::string source;  // the file the frame comes from, for messages
    int width = 0;
    int height = 0;
};

struct PlacedFrame {
    FrameBox box;
    int x = 0;
    int y = 0;  // from the sheet's top edge
};

struct SheetPlan {
    int width = 0;
    int height = 0;
    std::vector<PlacedFrame> frames;  // in the order the boxes were given
};

// Packs the boxes into the smallest sheet of at most kLargestSheetPoints a side: rows of frames sorted
// tallest first, the sheet width chosen among powers of two for the least area. The same boxes always
// give the same plan. Throws ArtError naming the frame's file when one frame is too large for any
// sheet, or naming `group` when the frames together do not fit one sheet.
SheetPlan planSheet(const std::vector<FrameBox>& boxes, const std::string& group);

}  // namespace artkit
