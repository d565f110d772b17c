/*
 * Lays out frame boxes, in points, on shelves. The boxes are sorted tallest first, then each
 * power-of-two width from 16 up to kLargestSheetPoints is tried, and the plan with the least area
 * wins. shelvesOfWidth fills left to right and opens a new shelf when a box would pass the width,
 * and smaller settles area ties. A frame too large alone, or a group that overflows every width,
 * raises ArtError.
 */
#include "tools/artkit/SheetPlan.h"

#include "tools/artkit/ArtError.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace artkit {

namespace {

// This is the first candidate width. Widths double from here: 16, 32, 64, 128, 256 and 512 points.
constexpr int kNarrowestSheet = 16;

std::string pixelsAtLargestScale(const FrameBox& box) {
    return std::to_string(box.width * kLargestScale) + "x" + std::to_string(box.height * kLargestScale);
}

// Shelves of the sorted frames in a sheet `width` wide; nothing when they pass the tallest sheet.
std::optional<SheetPlan> shelvesOfWidth(const std::vector<FrameBox>& boxes, const std::vector<std::size_t>& order,
                                        int width) {
    SheetPlan plan;
    plan.frames.resize(boxes.size());
    int x = 0;
    int shelfTop = 0;
    int shelfHeight = 0;
    for (std::size_t index : order) {
        const FrameBox& box = boxes[index];
        // The x > 0 test keeps at least one box per shelf, so a box wider than the candidate still
        // sits alone at x 0 and the plan grows wider than width.
        if (x > 0 && x + box.width > width) {
            shelfTop += shelfHeight + kFramePadding;
            x = 0;
            shelfHeight = 0;
        }
        plan.frames[index] = {box, x, shelfTop};
        x += box.width + kFramePadding;
        shelfHeight = std::max(shelfHeight, box.height);
        // x already includes the trailing padding, so the padding is taken back off. Two 10-point
        // boxes give x 24 and a width of 22.
        plan.width = std::max(plan.width, x - kFramePadding);
        plan.height = std::max(plan.height, shelfTop + box.height);
        // Only the height needs checking. The width stays within the larger of the candidate width
        // and the widest box, and both are at most kLargestSheetPoints.
        if (plan.height > kLargestSheetPoints) {
            return std::nullopt;
        }
    }
    return plan;
}

// Equal areas go to the squarer plan, the one with the shorter longer side, so 64x64 beats 128x32.
// On a full tie the earlier, narrower plan stays, because the test is strict.
bool smaller(const SheetPlan& candidate, const SheetPlan& best) {
    const long candidateArea = static_cast<long>(candidate.width) * candidate.height;
    const long bestArea = static_cast<long>(best.width) * best.height;
    if (candidateArea != bestArea) {
        return candidateArea < bestArea;
    }
    return std::max(candidate.width, candidate.height) < std::max(best.width, best.height);
}

}  // namespace

SheetPlan planSheet(const std::vector<FrameBox>& boxes, const std::string& group) {
    for (const FrameBox& box : boxes) {
        if (box.width > kLargestSheetPoints || box.height > kLargestSheetPoints) {
            throw ArtError(box.source, "the frame is " + pixelsAtLargestScale(box) + " px at " +
                                           std::to_string(kLargestScale) + "x, larger than a " +
                                           std::to_string(kLargestSheetPixels) + "x" +
                                           std::to_string(kLargestSheetPixels) + " sheet");
        }
    }
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    // With the name as the last key, boxes with distinct names get one fixed order, so the plan
    // does not depend on the order the sources were listed.
    std::sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        const FrameBox& a = boxes[left];
        const FrameBox& b = boxes[right];
        if (a.height != b.height) {
            return a.height > b.height;
        }
        if (a.width != b.width) {
            return a.width > b.width;
        }
        return a.name < b.name;
    });
    std::optional<SheetPlan> best;
    for (int width = kNarrowestSheet; width <= kLargestSheetPoints; width *= 2) {
        std::optional<SheetPlan> candidate = shelvesOfWidth(boxes, order, width);
        if (candidate && (!best || smaller(*candidate, *best))) {
            best = std::move(candidate);
        }
    }
    // best is empty only when every candidate width overflowed the height.
    if (!best) {
        throw ArtError(group, "its frames do not fit one " + std::to_string(kLargestSheetPixels) + "x" +
                                  std::to_string(kLargestSheetPixels) + " sheet at " +
                                  std::to_string(kLargestScale) + "x; split the group");
    }
    return *best;
}

}  // namespace artkit
