#pragma once

#include <string>

namespace scenesfile {

// Merges every ".json" file of `folder` (in name order) into one dictionary and writes it as the
// scenes property list at `outputPath`. Objects merge key by key; the same key holding anything but
// objects in two files is a conflict. False with a one-line `error` naming the file and the problem;
// nothing is written then.
bool writeScenesFile(const std::string& folder, const std::string& outputPath, std::string* error);

}  // namespace scenesfile
