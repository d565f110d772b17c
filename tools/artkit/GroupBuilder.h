#pragma once

#include "tools/artkit/ArtGroup.h"

#include <string>

namespace artkit {

// Draws the group's sources at every resolution and writes what its kind makes (groupOutputs) into
// the bundle folder:
// - frames: one sheet image "<group>.png" and its frame list "<group>.plist" in each resolution folder;
// - images: "<name>.png" of every source in each resolution folder; images named in "repeat" must be a
//   power of two wide and high;
// - sheet: the level sheet document at the bundle folder's root, its frames in points, and its image
//   "<group>.png" (sheet name: the group's name) in each resolution folder.
// Throws ArtError naming the file and the problem.
void buildGroup(const ArtGroup& group, const std::string& bundleDirectory);

}  // namespace artkit
